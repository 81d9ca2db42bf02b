// How often the plug-in looks up the host's member ids (GetIDsOfNames on the
// stand-in's service objects): once per object and member, however many
// reports go through, and again for each stream object when the host hands
// out a new one for every read of MyStream.
#include <gtest/gtest.h>

#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"

namespace tandrel::testing {
namespace {

using Calls = std::vector<std::string>;

struct LookupCase {
  const char* name;
  bool freshStreams;  // a new MyStream object for every read
  int reports;
  int servicesLookups;  // on the root service object, after the channel count's
  int streamLookups;    // on the stream objects, all together
};
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

// Each report of channel 5 reads MyStream three times: UserInteraction,
// SetChannel(9), and UserInteraction for the nested report of channel 9.
constexpr int kStreamReadsPerReport = 3;

class HostLookupTest : public ConfTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(HostLookupTest, MemberIdsAreLookedUpOncePerObject) {
  const LookupCase& c = GetParam();
  OpenConfiguration();
  AddRoute({5, 9, 50, 10});
  ASSERT_TRUE(TakeMessages().empty());
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  host_.Services().SetFreshStreams(c.freshStreams);
  const int servicesBefore = host_.Services().NameLookups(L"");
  const int streamBefore = host_.Services().NameLookups(L"MyStream");

  for (int i = 0; i < c.reports; ++i) {
    SCOPED_TRACE(i);
    ClearLog();
    ASSERT_EQ(S_OK, host_.Report(5, 200 + i));
    EXPECT_EQ((Calls{"MyStream", "MyStream.UserInteraction()", "MyStream",
                     "MyStream.SetChannel(9, " + std::to_string((200 + i) / 2 + 10) + ", True)",
                     "MyStream", "MyStream.UserInteraction()"}),
              PluginCalls());
  }
  EXPECT_EQ(c.servicesLookups, host_.Services().NameLookups(L"") - servicesBefore);
  EXPECT_EQ(c.streamLookups, host_.Services().NameLookups(L"MyStream") - streamBefore);
  EXPECT_EQ(0, host_.Services().NameLookups(L"Project"));
}

INSTANTIATE_TEST_SUITE_P(Streams, HostLookupTest,
                         ::testing::Values(
                             // MyStream once on the service object; UserInteraction and
                             // SetChannel once each on the one stream.
                             LookupCase{"SameStreamEveryTime", false, 4, 1, 2},
                             // One member on each stream object.
                             LookupCase{"NewStreamForEveryRead", true, 4, 1,
                                        4 * kStreamReadsPerReport}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel::testing
