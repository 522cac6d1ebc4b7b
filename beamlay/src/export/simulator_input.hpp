// What the input files of both simulators share: their names, their comments, and their run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/messages.hpp"

namespace beamlay {

/// A file is put together in memory, so that an export can still fail without leaving a part of it.
using Lines = std::vector<std::string>;

inline constexpr std::size_t kCommentColumn = 40;

/// `line` with `comment` from `least_column` on, or behind a long line from a multiple of 8.
std::string with_comment(std::string line, std::string_view comment,
                         std::size_t least_column = kCommentColumn);

/// The name `given` without surrounding blanks and without `extension`; `fallback` if it is blank.
std::string base_name(std::string_view given, std::string_view extension, std::string fallback);

/// A failure is fatal, and takes away what was written.
void write_lines(const std::string& path, const Lines& lines, const Messages& messages);

/// Runs `command` with `file` as its last argument. A failure is an error that names `simulator`.
void run_simulator(const std::string& simulator, std::vector<std::string> command,
                   const std::string& file, const Messages& messages);

}  // namespace beamlay
