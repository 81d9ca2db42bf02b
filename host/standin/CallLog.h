// CallLog: the stand-in host's record of the traffic between host and
// plug-in, as readable lines: every call the plug-in makes on the service
// objects ("MyStream.SetChannel(9, 110, True)"), every call the host makes on
// the plug-in ("host: Enable() = True") and every channel report
// ("report 5 = 200"). Calls made from within another call are nested one
// level deeper, which the live print shows as indentation.
//
// Recording can be switched off (benchmarks): callers ask Recording() before
// building a line, so a switched-off log costs one test per call.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tandrel::host {

class CallLog {
 public:
  struct Entry {
    int depth;
    std::string text;
  };

  bool Recording() const { return recording_; }
  void SetRecording(bool on) { recording_ = on; }
  // Prints each entry to out as it is added (null: no live print).
  void SetLivePrint(std::FILE* out, const char* prefix = "trace: ");

  void Add(std::string text);

  // Entries added while a Nesting lives are one level deeper.
  class Nesting {
   public:
    explicit Nesting(CallLog& log) : log_(log) { ++log_.depth_; }
    ~Nesting() { --log_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    CallLog& log_;
  };

  const std::vector<Entry>& Entries() const { return entries_; }
  // The entries' texts from index first on, without indentation.
  std::vector<std::string> Lines(size_t first = 0) const;
  size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

  // An entry as printed: two spaces per nesting level, then the text.
  static std::string Indented(const Entry& entry);

 private:
  bool recording_ = true;
  int depth_ = 0;
  std::FILE* live_ = nullptr;
  std::string prefix_;
  std::vector<Entry> entries_;
};

}  // namespace tandrel::host
