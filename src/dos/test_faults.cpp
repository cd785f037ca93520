/*
 * Reads the requested failures from one environment variable and answers whether a given path,
 * drive, write or operation is affected. Item looks the variable up anew on each call, so a change
 * made while the process runs takes effect at once. Only the write limit and the failing operation
 * keep state between calls: a counter each, and the item text it belongs to.
 */
#include "dos/test_faults.h"

#include <cstdlib>
#include <string>

#include "dos/hostpath.h"

namespace dos::faults {

namespace {

// The value of one item ("free" in "free=10;readonly=/x"), empty when it is not there.
std::string Item(std::string_view name) {
  const char* raw = std::getenv("TROVAM_TEST_FAULTS");
  std::string_view items = raw == nullptr ? std::string_view() : raw;
  while (!items.empty()) {
    const auto end = items.find(';');
    const std::string_view item = items.substr(0, end);
    // The '=' must follow the name directly, so "free" does not match the item "free.C=10".
    if (item.size() > name.size() && item.substr(0, name.size()) == name && item[name.size()] == '=')
      return std::string(item.substr(name.size() + 1));
    items = end == std::string_view::npos ? std::string_view() : items.substr(end + 1);
  }
  return {};
}

std::int64_t Number(std::string_view name) {
  const std::string value = Item(name);
  // -1 stands for an item that is missing or empty, which keeps 0 usable as a real value such as a
  // full disk.
  return value.empty() ? -1 : std::strtoll(value.c_str(), nullptr, 10);
}

// Bytes written since the limit was set (a new limit starts again from nothing), and the
// operations since failop was set.
std::int64_t written = 0;
std::string countedLimit;
std::int64_t operations = 0;
std::string countedFailop;

}  // namespace

bool CountsAsReadOnly(std::string_view hostPath) {
  const std::string dir = Item("readonly");
  return !dir.empty() && HostPathIsUnder(NormalHostPath(hostPath), NormalHostPath(dir));
}

std::int64_t FreeBytes(char drive) {
  // Item compares case exactly, so drive 'c' must look for "free.C".
  const char letter = static_cast<char>(drive >= 'a' && drive <= 'z' ? drive - 'a' + 'A' : drive);
  const std::int64_t own = Number(std::string("free.") + letter);
  return own >= 0 ? own : Number("free");
}

std::int64_t DiskBytes(char drive) {
  const char letter = static_cast<char>(drive >= 'a' && drive <= 'z' ? drive - 'a' + 'A' : drive);
  const std::int64_t own = Number(std::string("size.") + letter);
  return own >= 0 ? own : Number("size");
}

bool KeepsNoAttributes(std::string_view hostPath) {
  const std::string dir = Item("noattributes");
  return !dir.empty() && HostPathIsUnder(NormalHostPath(hostPath), NormalHostPath(dir));
}

bool MayWrite(std::size_t bytes) {
  if (const std::string item = Item("writelimit"); item != countedLimit) {
    countedLimit = item;
    written = 0;
  }
  const std::int64_t limit = Number("writelimit");
  // With a limit of 100, a write of 60 passes and a following one of 50 is refused without being
  // counted, so 40 more still fit.
  if (limit >= 0 && written + static_cast<std::int64_t>(bytes) > limit) return false;
  written += static_cast<std::int64_t>(bytes);
  return true;
}

bool OperationFails() {
  const std::string item = Item("failop");
  if (item != countedFailop) {
    countedFailop = item;
    operations = 0;
  }
  if (item.empty()) return false;
  // Equality makes just one operation fail: with failop=3 the third does, and the fourth succeeds
  // again.
  return ++operations == std::strtoll(item.c_str(), nullptr, 10);
}

// Setting the same text a second time does not look like a change to the counters, so a test that
// repeats a fault has to call this in between.
void RestartCounting() {
  written = 0;
  countedLimit.clear();
  operations = 0;
  countedFailop.clear();
}

}  // namespace dos::faults
