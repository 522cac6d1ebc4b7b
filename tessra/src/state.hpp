#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "call_chain.hpp"
#include "format_code.hpp"
#include "minimum_search.hpp"
#include "tessra/files.hpp"
#include "tessra/message.hpp"

namespace tessra {

/// The codes by which numbers are written when the caller gives none.
struct StoredCodes {
  std::string r2c = "F.2";
  std::string i2c = "I";
  std::string r2ch = "F.2";
  std::string i2ch = "I";
};

/// The real code read last and its text, into which the code's views point. A writer of many
/// numbers gives the same code each time, and reading it took longer than writing a number.
struct LastRealCode {
  std::string text;
  std::optional<RealCode> code;
  bool read = false;
};

struct UnitTable {
  OutputFile standard_output = OutputFile::standard_output();
  std::map<int, std::variant<OutputFile, LineReader>> files;
  int next_unit = 10;  ///< Where `gun` starts its next search.
  bool any_handed_out = false;
};

/// How far the process has got towards its end.
enum class Stage { running, in_exit_routine, exiting };

struct State {
  Stage stage = Stage::running;
  MessageUnits message_units;
  UnitTable units;
  CallChain call_chain;
  StoredCodes codes;
  LastRealCode last_real_code;
  std::string date_stamp;  ///< Empty until `dtz` takes it.
  double s_rd = 0.;        ///< Half the stored relative tolerance of `equal` and `less`.
  MinimumSearch minimum_search;
};

/// The library's one state. It is never destroyed, so destructors of statics may still report.
State& state();

}  // namespace tessra
