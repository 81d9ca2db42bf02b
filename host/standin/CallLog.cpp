// The host/plug-in call log.
#include "host/standin/CallLog.h"

namespace tandrel::host {

void CallLog::SetLivePrint(std::FILE* out, const char* prefix) {
  live_ = out;
  prefix_ = prefix ? prefix : "";
}

void CallLog::Add(std::string text) {
  if (!recording_) return;
  entries_.push_back({depth_, std::move(text)});
  if (live_) {
    const std::string line = prefix_ + Indented(entries_.back()) + "\n";
    std::fputs(line.c_str(), live_);
    std::fflush(live_);
  }
}

std::vector<std::string> CallLog::Lines(size_t first) const {
  std::vector<std::string> lines;
  for (size_t i = first; i < entries_.size(); ++i) lines.push_back(entries_[i].text);
  return lines;
}

std::string CallLog::Indented(const Entry& entry) {
  return std::string(static_cast<size_t>(entry.depth > 0 ? entry.depth * 2 : 0), ' ') + entry.text;
}

}  // namespace tandrel::host
