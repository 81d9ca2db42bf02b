// standin-host.exe: loads a DMXControl plug-in (tandrel.clsDMXCPlugIn unless
// told otherwise) the way the lighting host does, prints the host contract
// it sees, shows its tool window and, on request, reports channel changes
// and saves pictures of its windows. It registers nothing itself: the
// plug-in and dmxchost.dll must be registered beforehand (regsvr32).
#include <windows.h>

#include <cstdio>
#include <exception>

#include "host/program/HostProgram.h"
#include "host/program/Options.h"

int wmain(int argc, wchar_t** argv) {
  using namespace tandrel::host;
  Options options;
  std::string error;
  if (!ParseOptions(argc - 1, argv + 1, options, error)) {
    std::fprintf(stderr, "standin-host: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(hr)) {
    std::fprintf(stderr, "standin-host: CoInitializeEx failed: 0x%08lX\n",
                 static_cast<unsigned long>(hr));
    return 1;
  }
  int code = 1;
  try {
    HostProgram program(options);
    code = program.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "standin-host: %s\n", e.what());
  }
  CoUninitialize();
  return code;
}
