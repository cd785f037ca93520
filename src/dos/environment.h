// The shell's environment copy, in DOS form (CP437, DOS paths, PATH separated by ';'), which the
// shell edits and every child receives in host form.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Start-up: copies the program's own environment into DOS form, then puts programDir in front of
// PATH unless PATH already contains it (exact letter case).
void MakeEnvironmentCopy(std::string_view programDir);
// The same with the program's own directory (ProgramDirectory).
void MakeEnvironmentCopy();
// A copy from given DOS-form entries ("NAME=value") with a given block size in bytes.
void MakeEnvironmentCopyFrom(const std::vector<std::string>& entries, std::size_t size);
bool HasEnvironmentCopy();

// Sets, replaces or (empty value) deletes a variable; the name is upper-cased. Fails without a copy
// or when the block would overflow; a failed call changes nothing.
bool SetEnvVar(std::string_view name, std::string_view value);
// The value of a variable (the upper-cased name compared exactly); empty when not set. Before a copy
// exists this reads the program's own environment in DOS form.
std::string GetEnvVar(std::string_view name);

std::vector<std::string> EnvironmentEntries();
std::size_t EnvironmentSize();
// Bytes of all strings with their terminating zeros, without the block's final zero.
std::size_t EnvironmentUsed();

// Sets a variable (DOS form; path variables are given host form) in the program's own environment,
// which every program started later inherits, also one that replaces this process. No size limit.
bool SetMasterEnvVar(std::string_view name, std::string_view value);
// The environment a child receives: "NAME=value" in UTF-8, path-valued variables in host form
// (PATH joined with ':'); unchanged entries exactly as the program received them. ARJ_SW goes
// through arjSwToHost when one is given.
std::vector<std::string> HostEnvironment(const std::function<std::string(std::string_view)>& arjSwToHost = {});

// PATH, TEMP, TMP, TMPARC, TEMP4DOS, COMSPEC, ACNF, AROU, ACOL.
bool IsPathVariable(std::string_view name);
// "/usr/bin:/bin" to "Z:\USR\BIN;Z:\BIN" and back; elements without a DOS or host form are dropped.
std::string DosPathListOf(std::string_view hostList);
std::string HostPathListOf(std::string_view dosList);

}  // namespace dos
