/*
 * Decides under which PostScript name a form is defined. The caller's name is kept if it reads as
 * a single name and hides nothing that the library or PostScript uses; otherwise a numbered name
 * replaces it. The result depends on nothing but the name and the number, so defining a form and
 * placing it later arrive at the same text.
 */
#include "document/form_names.hpp"

#include <algorithm>
#include <array>

#include "document/postscript_text.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

/// Interpreters take 127 characters; the name of the form's stream adds a prefix.
constexpr std::size_t kLongestName = 120;

/// What the prolog and the pages define.
constexpr std::string_view kLibraryNames =
    "A AB AC AH AP AT AX BD C CF CFdict CL CP CS CT CX CY D DO E FI FR FT GM GP GR GS H HS HX I IX "
    "L LC LD LJ LP LW M M2L ML MS MX N NP OC OF OL OS P PC PL PT QA QR R RA RE RF RL RM RS RT "
    "ReEncode S SC SF SH SL SP SR ST SW TA TB TL TM UT X XD XF XL XO fs halw ht my pc px py rd rt "
    "sw tx udo wd x^ x_ xl xr yb yt";

/// PostScript's own names, which a form would hide from the pages and from imported pictures.
constexpr std::string_view kSystemNames =
    "$error FontDirectory ISOLatin1Encoding StandardEncoding UserObjects abs add aload "
    "anchorsearch and arc arcn arct arcto array ashow astore atan awidthshow begin bind bitshift "
    "bytesavailable ceiling charpath clear cleardictstack cleartomark clip clippath cliprestore "
    "clipsave closefile closepath colorimage concat concatmatrix copy copypage cos count "
    "countdictstack countexecstack counttomark cshow curveto cvi cvlit cvn cvr cvrs cvs cvx def "
    "defaultmatrix definefont defineresource defineuserobject dict dictstack div dtransform dup "
    "end eoclip eofill eq erasepage errordict eexec exch exec execform execstack execuserobject "
    "executeonly exit exp false file fileposition fill filter findcolorrendering findencoding "
    "findfont findresource flattenpath floor flush flushfile for forall gcheck ge get getinterval "
    "globaldict glyphshow grestore grestoreall gsave gstate gt identmatrix idiv idtransform if "
    "ifelse image imagemask index ineofill infill initclip initgraphics initmatrix instroke "
    "invertmatrix itransform known kshow languagelevel le length lineto ln load log loop lt "
    "makefont makepattern mark matrix maxlength mod moveto mul ne neg newpath noaccess not null "
    "nulldevice or packedarray pathbbox pathforall pop print product pstack put putinterval quit "
    "rand rcheck rcurveto read readhexstring readline readonly readstring realtime rectclip "
    "rectfill rectstroke repeat resetfile resourceforall resourcestatus restore reversepath "
    "revision rlineto rmoveto roll rootfont rotate round rrand run save scale scalefont search "
    "selectfont shfill show showpage sin sqrt srand stack status statusdict stop stopped store "
    "string stringwidth stroke strokepath sub systemdict token transform translate true truncate "
    "type uappend ucache ueofill ufill undef undefinefont undefineresource upath userdict usertime "
    "ustroke ustrokepath version vmreclaim vmstatus wcheck where widthshow write writehexstring "
    "writestring xcheck xor xshow xyshow yshow";

/// What PostScript's further names read and change, as in "currentgray" and "setgray".
constexpr std::string_view kSystemProperties =
    "bbox blackgeneration cachedevice cachedevice2 cachelimit cacheparams cmykcolor color "
    "colorrendering colorscreen colorspace colortransfer dash devparams dict file fileposition "
    "flat font global gray gstate halftone hsbcolor linecap linejoin linewidth matrix miterlimit "
    "objectformat overprint packing pagedevice pattern point rgbcolor screen smoothness "
    "strokeadjust systemparams transfer ucacheparams undercolorremoval userparams vmthreshold";

/// Stored points, the streams of forms, and the library's longer names.
constexpr std::array<std::string_view, 4> kLibraryPrefixes{"@", "Image_", "QU", "QX"};

// Compares whole words and respects case: "logo" is not found through "log", nor "Fill" through
// "fill".
bool is_listed(std::string_view name, std::string_view list) {
  const auto words = tessra::split_words(list);
  return std::ranges::find(words, name) != words.end();
}

/// Whether `name` is `prefix` followed by nothing but characters of `rest`.
bool has_shape(std::string_view name, std::string_view prefix, std::string_view rest) {
  // The bare prefix matches as well, because nothing then follows it: "RC" has the shape of "RC"
  // plus digits, just as "RC12" has.
  return name.starts_with(prefix) && name.find_first_not_of(rest, prefix.size()) == name.npos;
}

// Deliberately wide: "12", "-.5" and "1e5" count, but so does "1-2", which merely costs the form
// its own name. A name that begins with "e" or "E", such as "e10", cannot be a number. The empty
// name passes both tests and so counts as one, which keeps it from being used as it stands.
bool may_be_number(std::string_view name) {
  return has_shape(name, "", "0123456789+-.eE") && name.find_first_of("eE") != 0;
}

/// `name_text` also changes a "#", which covers numbers with a base, such as 16#FF.
bool is_one_name(std::string_view name) {
  // `name_text` returns a name unchanged only if it needs no replacement, so the comparison
  // rejects names with characters that it would alter.
  return name.size() <= kLongestName && name_text(name) == name && !may_be_number(name);
}

// Prefixes block whole families, so "QUick" is taken although no list holds it. Numbered names
// need digits alone after the stem: "sp12" is taken, "spot" is not.
bool is_taken(std::string_view name) {
  const auto begins_with = [&](std::string_view prefix) { return name.starts_with(prefix); };
  const auto is_numbered = [&](std::string_view stem) {
    return has_shape(name, stem, "0123456789");
  };
  // Splits off the verb and looks up the rest: "setgray" leaves "gray", which is listed, so the
  // name is taken; "settle" leaves "tle" and stays free.
  const auto accesses_property = [&](std::string_view verb) {
    return begins_with(verb) && is_listed(name.substr(verb.size()), kSystemProperties);
  };
  return is_listed(name, kLibraryNames) || std::ranges::any_of(kLibraryPrefixes, begins_with) ||
         is_numbered("RC") || is_numbered("sp") || is_numbered("sr") ||
         is_listed(name, kSystemNames) || accesses_property("set") || accesses_property("current");
}

}  // namespace

// `number` is the form's position in the document, counted from 1, so two replaced names cannot
// meet. Nor can a caller's name equal a replacement, since the prefix "QX" counts as taken. As the
// third form, "logo" stays "logo", while "fill" becomes "QXform3".
std::string postscript_form_name(std::string_view name, std::size_t number) {
  if (is_one_name(name) && !is_taken(name)) return std::string(name);
  return "QXform" + std::to_string(number);
}

}  // namespace quillo
