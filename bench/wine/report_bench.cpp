// Reports per second through the plug-in in the stand-in host, side by side
// with the floor: the same host calls (MyStream, then UserInteraction) made
// directly by this program, through the plug-in's own dispatch client and,
// for comparison, through IDispatch::Invoke itself. Rounds alternate between
// them so machine noise hits all alike; the medians and their ratio are
// printed.
//
//   report_bench.exe [rounds] [reports-per-round]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "bench/wine/BenchArguments.h"
#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "host/standin/StandInHost.h"
#include "tests/support/WindowTools.h"
#include "win32/ComPtr.h"

namespace {

using tandrel::win32::ComPtr;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <class Body>
double ReportsPerSecond(int count, Body&& body) {
  LARGE_INTEGER start, stop;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < count; ++i) {
    if (FAILED(body(i))) {
      std::fprintf(stderr, "bench: a call failed\n");
      std::exit(1);
    }
  }
  QueryPerformanceCounter(&stop);
  return count / Seconds(start, stop);
}

// How much slower than the floor a report through the plug-in may be.
constexpr double kTargetRatio = 1.2;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> roundsGiven = tandrel::bench::CountArgument(argc, argv, 1, 15);
  const std::optional<int> perRoundGiven = tandrel::bench::CountArgument(argc, argv, 2, 20000);
  if (!roundsGiven || !perRoundGiven) {
    std::fprintf(stderr, "usage: report_bench.exe [ROUNDS [REPORTS_PER_ROUND]], each at least 1\n");
    return 2;
  }
  const int rounds = *roundsGiven;
  const int perRound = *perRoundGiven;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int exitCode = 0;
  {
    tandrel::host::StandInHost host;
    host.Log().SetRecording(false);
    if (FAILED(host.LoadPlugin(L"tandrel.clsDMXCPlugIn")) || FAILED(host.Init())) {
      std::fprintf(stderr, "bench: cannot load tandrel.clsDMXCPlugIn (registered?)\n");
      return 1;
    }
    // Mirroring on, as a user ticks the switch once routes are configured.
    HWND tool = nullptr;
    host.ToolWindow(tool);
    HWND box = tandrel::test_support::FindChildByText(tool, L"   active");
    EnableWindow(box, TRUE);
    tandrel::test_support::SetChecked(box, true);

    // The floor: the host calls a plug-in makes on a report, made here
    // through the same client the plug-in uses (DispatchClient::Invoke), the
    // member ids looked up once; and, for comparison only, through
    // IDispatch::Invoke itself.
    IDispatch* services = host.Services().Dispatch();
    tandrel::com::DispatchClient servicesClient(services), streamClient;
    DISPID myStream = 0, userInteraction = 0;
    {
      tandrel::win32::ComPtr<IDispatch> stream;
      if (FAILED(servicesClient.Id(L"MyStream", &myStream)) ||
          FAILED(servicesClient.GetObjectProperty(L"MyStream", stream.put())) ||
          FAILED(tandrel::com::DispatchClient(stream.get())
                     .Id(L"UserInteraction", &userInteraction))) {
        std::fprintf(stderr, "bench: the stand-in host's stream cannot be reached\n");
        return 1;
      }
    }
    auto floor = [&](int) -> HRESULT {
      tandrel::com::Variant stream;
      const HRESULT hr =
          servicesClient.Invoke(myStream, DISPATCH_PROPERTYGET, nullptr, 0, stream.get());
      if (FAILED(hr)) return hr;
      if (V_VT(stream.get()) != VT_DISPATCH || !V_DISPATCH(stream.get())) return E_NOINTERFACE;
      streamClient.Bind(V_DISPATCH(stream.get()));  // the same stream: ids kept
      return streamClient.Invoke(userInteraction, DISPATCH_METHOD, nullptr, 0, nullptr);
    };
    auto invoke = [](IDispatch* object, DISPID id, WORD flags, VARIANT* result) {
      DISPPARAMS none{nullptr, nullptr, 0, 0};
      EXCEPINFO exception{};
      UINT badArgument = 0;
      return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &none, result, &exception,
                            &badArgument);
    };
    auto raw = [&](int) -> HRESULT {
      tandrel::com::Variant stream;
      const HRESULT hr = invoke(services, myStream, DISPATCH_PROPERTYGET, stream.get());
      if (FAILED(hr)) return hr;
      if (V_VT(stream.get()) != VT_DISPATCH || !V_DISPATCH(stream.get())) return E_NOINTERFACE;
      return invoke(V_DISPATCH(stream.get()), userInteraction, DISPATCH_METHOD, nullptr);
    };
    IDMXCPlugin* plugin = host.Plugin();
    auto report = [&](int i) -> HRESULT {
      LONG message = 15, channel = 1 + i % 512, value = i & 255, result = 0;
      return plugin->MessageHandle(&message, &channel, &value, &result);
    };

    auto ignored = [&](int i) -> HRESULT {
      LONG message = 14, channel = 1 + i % 512, value = i & 255, result = 0;
      return plugin->MessageHandle(&message, &channel, &value, &result);
    };
    std::vector<double> throughPlugin, direct, rawDirect, entry;
    for (int r = 0; r < rounds; ++r) {
      throughPlugin.push_back(ReportsPerSecond(perRound, report));
      direct.push_back(ReportsPerSecond(perRound, floor));
      rawDirect.push_back(ReportsPerSecond(perRound, raw));
      entry.push_back(ReportsPerSecond(perRound, ignored));
      tandrel::test_support::PumpMessages(0);  // let the lamp's timer tick between rounds
    }
    const double p = Median(throughPlugin), d = Median(direct);
    std::printf("reports through MessageHandle (no route matches): %10.0f per second\n", p);
    std::printf("floor: MyStream + UserInteraction made directly:   %10.0f per second\n", d);
    std::printf("floor / plug-in = %.2fx (target: within %.1fx) %s\n", d / p, kTargetRatio,
                d / p <= kTargetRatio ? "ok" : "OVER");
    const double r = Median(rawDirect);
    std::printf("(the same with IDispatch::Invoke itself: %.0f per second, %.2fx the plug-in)\n", r,
                r / p);
    std::printf("(the call alone, MessageHandle(14, ...): %.0f per second)\n", Median(entry));
    std::printf("(medians of %d alternating rounds of %d calls each)\n", rounds, perRound);
    host.ReleasePlugin();
  }
  CoUninitialize();
  return exitCode;
}
