/*
 * Holds the PostScript source of the dictionary QUdict and writes it through the line writer.
 * Short operator names come first, then procedures built from them, the arrays for colours and
 * dash patterns, the procedures that use or enlarge these arrays, and last the text boxes, fonts
 * and encoding. Several procedures talk to each other through names stored in the dictionary
 * rather than through the operand stack, so they have to be called in a fixed order.
 */
#include "document/prolog.hpp"

#include <string_view>
#include <utility>

namespace quillo {
namespace {

/// Short names of operators, and the procedures for paths, glyphs, arrows, axes and stored points.
constexpr std::string_view kDrawingProcedures[] = {
    "/QUdict 100 dict def QUdict begin",
    "/BD{bind def}bind def/LD{load def}BD/setpagedevice{}BD",
    "/A/add LD/C/clip LD/D/dup LD/E/end LD/I/index LD/N/neg LD",
    "/R/roll LD/X/exch LD/XD{X def}BD/GS/gsave LD/GR/grestore LD",
    "/M/moveto LD/RM/rmoveto LD/L/lineto LD/RL/rlineto LD",
    "/NP{GS newpath}BD/CL/closepath LD",
    "/CP/currentpoint LD/CX{CP pop}BD/CY{CP X pop}BD",
    "/XL/translate LD/RT/rotate LD",
    "/UT{X N X N XL}def",
    "/XF/transform LD/IX/itransform LD",
    "/LW/setlinewidth LD",
    "/LC/setlinecap LD/LJ/setlinejoin LD",
    "/ML/setmiterlimit LD/ST/stroke LD/AT/arct LD",
    "/RC/rectclip LD/RF/rectfill LD/RS/rectstroke LD",
    "/S/show LD/P{stringwidth RM}BD",
    "/H{0. 0. M}def/FI{fill GR}BD",
    "/MS{GS stroke GR}BD",
    "/OL{true charpath}BD",
    "/OS{OL MS}BD",
    "/OF{X OL GS SC FI MS}BD",
    "/OC{OL C}BD",
    "/SW{stringwidth pop}BD/AP{aload pop}BD",
    "/HS{( )SW X mul 0. RM}BD",
    "/AH{N 0. M N X N D 2 I N X 5 -1 R N 1 I N 3 PL CL}BD",
    "/AB{2 I M 0. X N 3 -1 R N 1 I N 1 I 5 I N 0. 4 PL CL}BD",
    "/AC{clippath{exec}repeat eoclip newpath}BD",
    "/AX{0. 0. 0. SL /halw currentlinewidth .5 mul def}BD",
    "/TL{CX H -.5 mul/sw XD 0.4 mul/fs XD round cvi D 360.",
    "div round 360 mul sub/rt XD 0. sw rt sin abs mul D 2.",
    "mul fs 0. gt{N D my gt{/my XD}{pop}ifelse N}{D my",
    "lt{/my XD}{pop}ifelse}ifelse RM rt RT sw fs abs N RM}BD",
    "/TM{D halw X 0. gt{N}if D 3 1 R sub 3 1 R M 0. X RL ST}BD",
    "/QA{H X D 0. L X 0. X RL N 0. RL CL}BD",
    "/QR{/rd XD/ht XD/wd XD wd 2. div 0. M wd 0. wd ht rd AT",
    "wd ht 0. ht rd AT 0. ht 0. 0. rd AT 0. 0. wd 0. rd AT CL}def",
    "/SR{GS AP D .05 mul LW D 3 1 R",
    "1.08 mul A 3 1 R .08 mul sub D CX sub N",
    "3 1 R X M 0. RL ST GR}BD",
    "/SH{1. 0. 3 -1 R 1. 0. 0. 6 array astore concat}BD",
    "/SP{2 array astore BD}BD",
    "/GP{XF GR IX SP}BD/GM{CP GR M}BD",
    "/x^ 0. def/x_ 0. def",
    "/MX{x^ x_ gt{x^}{x_}ifelse CY M}BD",
};

/// The procedures for colours, patterns, point plots, composite paths and user objects.
constexpr std::string_view kTableAndPathProcedures[] = {
    "/SC{CT X get AP setrgbcolor}BD",
    "/LP{PT X get AP setdash}BD",
    "/RA{D load length 2 index ge{pop pop}{D load 3 -1 R array D 3 1 R copy pop store}ifelse}BD",
    "/SL{M RL ST}BD/PL{{RL}repeat}BD",
    // CS measures the glyph alone, apart from any path begun before, and keeps the shift that
    // puts the middle of its box on the point. The font size that callers pass is not needed.
    "/CS{pop 1 I GS newpath 0. 0. M OL flattenpath pathbbox",
    "3 -1 R A -2. div 3 1 R A -2. div X 4 array astore/pc XD GR}BD",
    "/PC{{RM pc AP GS RM exec GR}repeat}BD",
    "/CFdict 4 dict def/M2L{/M/L LD}BD",
    "/CF{CFdict begin/px 0. def/py 0. def",
    "/M{moveto/M/lineto LD}BD",
    "/XL{2 copy py sub X px sub X translate/py XD/px XD}BD}BD",
    "/udo 0 def/XO/execuserobject LD",
    "/DO{udo D 1 A/udo XD X 1 I def X defineuserobject}BD",
};

/// The procedures for text boxes, the fonts and their encoding. Each is a line of its own.
constexpr std::string_view kTextLines[] = {
    "/TA{true charpath pathbbox D yt gt{/yt XD}{pop}ifelse",
    "/xr XD D yb lt{/yb XD}{pop}ifelse/xl XD}BD",
    "/TB{H GS xl tx sub yb tx sub XL tx tx A D xr A xl sub X yt A yb sub}BD",
    "/FT [/Courier/Courier-Bold/Courier-Oblique/Courier-BoldOblique",
    "/Times-Roman/Times-Bold/Times-Italic/Times-BoldItalic",
    "/Helvetica/Helvetica-Bold/Helvetica-Oblique",
    "/Helvetica-BoldOblique/Helvetica-Narrow/Helvetica-Narrow-Bold",
    "/Helvetica-Narrow-Oblique/Helvetica-Narrow-BoldOblique",
    "/AvantGarde-Book/AvantGarde-Demi/AvantGarde-BookOblique",
    "/AvantGarde-DemiOblique/Bookman-Light/Bookman-Demi",
    "/Bookman-LightItalic/Bookman-DemiItalic",
    "/NewCenturySchlbk-Roman/NewCenturySchlbk-Bold",
    "/NewCenturySchlbk-Italic/NewCenturySchlbk-BoldItalic",
    "/Palatino-Roman/Palatino-Bold/Palatino-Italic/Palatino-BoldItalic",
    "/ZapfChancery-MediumItalic/Symbol/ZapfDingbats] def",
    "/QULatin1Encoding [",
    "/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef",
    "/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef",
    "/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef",
    "/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef/.notdef",
    "/space/exclam/quotedbl/numbersign/dollar/percent/ampersand",
    "/quoteright/parenleft/parenright/asterisk/plus/comma/minus",
    "/period/slash/zero/one/two/three/four/five/six/seven/eight/nine",
    "/colon/semicolon/less/equal/greater/question/at/A/B/C/D/E/F/G/H",
    "/I/J/K/L/M/N/O/P/Q/R/S/T/U/V/W/X/Y/Z/bracketleft/backslash",
    "/bracketright/asciicircum/underscore/quoteleft/a/b/c/d/e/f/g/h",
    "/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/braceleft/bar/braceright",
    "/asciitilde/.notdef",
    "/daggerdbl/guilsinglleft/quotedblleft/bullet/fraction/emdash",
    "/Lslash/OE/dagger/guilsinglright/quotedblright/quotesingle",
    "/quotedblbase/endash/lslash/oe/dotlessi/grave/acute/circumflex",
    "/tilde/macron/breve/dotaccent/dieresis/ellipsis/ring/cedilla",
    "/perthousand/hungarumlaut/ogonek/caron/florin/exclamdown/cent",
    "/sterling/currency/yen/brokenbar/section/dieresis/copyright",
    "/ordfeminine/guillemotleft/logicalnot/hyphen/registered/macron",
    "/degree/plusminus/twosuperior/threesuperior/acute/mu/paragraph",
    "/periodcentered/cedilla/onesuperior/ordmasculine/guillemotright",
    "/onequarter/onehalf/threequarters/questiondown/Agrave/Aacute",
    "/Acircumflex/Atilde/Adieresis/Aring/AE/Ccedilla/Egrave/Eacute",
    "/Ecircumflex/Edieresis/Igrave/Iacute/Icircumflex/Idieresis/Eth",
    "/Ntilde/Ograve/Oacute/Ocircumflex/Otilde/Odieresis/multiply",
    "/Oslash/Ugrave/Uacute/Ucircumflex/Udieresis/Yacute/Thorn",
    "/germandbls/agrave/aacute/acircumflex/atilde/adieresis/aring",
    "/ae/ccedilla/egrave/eacute/ecircumflex/edieresis/igrave/iacute",
    "/icircumflex/idieresis/eth/ntilde/ograve/oacute/ocircumflex",
    "/otilde/odieresis/divide/oslash/ugrave/uacute/ucircumflex",
    "/udieresis/yacute/thorn/ydieresis] def",
    "/ReEncode{D D findfont D length dict begin",
    " {1 I/FID ne{def}{pop pop}ifelse}forall",
    " /Encoding QULatin1Encoding def currentdict end definefont def}BD",
    "/RE{FT X 1 sub get ReEncode}BD",
    "/SF{FT 3 -1 R 1 sub get X 1.2 mul selectfont}BD",
    "/FR{currentfont X scalefont setfont}BD",
};

}  // namespace

void write_dictionary(LineWriter& out, int ct_size, int pt_size) {
  // BD and LD are defined right after the dictionary is opened because the lines that follow are
  // built with them. BD binds: a short name that already stands for an operator is replaced by
  // that operator at once, while other names are looked up when the procedure runs. H, UT and QR
  // are stored with plain def, so their M and XL are still looked up at run time and follow the
  // versions that CF sets up. With BD they would be fixed to moveto and translate. AX stores half
  // the line width as halw, which TM reads, so AX must run before TM.
  for (const std::string_view piece : kDrawingProcedures) out.concat(piece);
  // SC and LP read these arrays with get, so valid indices run from 0 to the size minus 1, and one
  // beyond that stops the interpreter with a rangecheck. New elements are null: a colour or
  // pattern must be put into its entry before it is selected.
  for (const auto& [name, size] : {std::pair{"/CT", ct_size}, std::pair{"/PT", pt_size}}) {
    out.concat(name);
    out.concat(size);
    out.concat("array BD");
  }
  // RA takes a size and an array's name and stores a larger copy under that name; an array that is
  // large enough stays. CS leaves the centring shift in pc, which PC reads, so CS must run first.
  // CF opens CFdict and fills its four places with px, py, M and XL. Its first M is a moveto and
  // later ones are lineto, which joins the pieces into one path. Its XL moves by the difference
  // from the last origin: 10 20 and then 30 20 shift by 10 20 and 20 0.
  for (const std::string_view piece : kTableAndPathProcedures) out.concat(piece);
  // SF and RE count fonts from 1, so the order of FT is fixed by the indices in use: 9 is
  // Helvetica. ReEncode copies a font without its FID and defines the copy under the same name, so
  // SF finds the new encoding only after RE has run. TA compares with yt and yb, which must have
  // been set before its first call.
  for (const std::string_view line : kTextLines) out.copy_line(line);
}

}  // namespace quillo
