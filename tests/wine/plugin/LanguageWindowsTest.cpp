// The plug-in speaks the language of its load in every window and message:
// the tool window, the configuration window, the route editor (adding and
// modifying), the help window and its text, the file dialogs, a refusal, a
// route file's refusal with its line and reason, and the question asked when
// the routes stop being kept with the project. Each text is compared with the
// table's column of the language expected, never with a copy of it.
//
// Each case sets the user's setting before the plug-in loads: "de", "en" or
// none. The suite runs in the session's own locale and again in a German one
// (LC_ALL=de_DE.UTF-8, see CMakeLists.txt), so "de" wins over an English UI
// language, "en" over a German one, and without a setting the UI language
// decides.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "config/ProjectRouteFile.h"
#include "host/standin/HostProject.h"
#include "host/standin/Text.h"
#include "mirror/RouteChecks.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/KeyInput.h"
#include "tests/support/MenuWatcher.h"
#include "tests/support/UserValue.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"
#include "text/Message.h"
#include "text/Texts.h"
#include "win32/WideText.h"
#include "windows/LanguageSetting.h"

namespace tandrel::testing {
namespace {

using text::Language;
using text::TextId;

const char* Name(Language language) { return language == Language::German ? "German" : "English"; }

std::wstring Said(TextId id, Language language) {
  return std::wstring(win32::Wide(text::Text(id, language)));
}

std::wstring Said(TextId id, Language language, std::initializer_list<text::Part> parts) {
  return std::wstring(win32::Wide(text::Format(id, language, parts)));
}

// A pattern of the table as a regular expression: its words as they stand,
// each part as the expression given for it (any text where none is given).
std::wstring PatternExpression(TextId id, Language language,
                               const std::map<std::u16string, std::wstring>& parts = {}) {
  static const std::wregex kPart(LR"(\{([A-Za-z]+)\})");
  static const std::wregex kSpecial(LR"([.^$|()\[\]{}*+?\\])");
  const std::wstring pattern(win32::Wide(text::Text(id, language)));
  std::wstring expression;
  auto words = [&](const std::wstring& literal) {
    expression += std::regex_replace(literal, kSpecial, L"\\$&");
  };
  size_t at = 0;
  for (std::wsregex_iterator it(pattern.begin(), pattern.end(), kPart), end; it != end; ++it) {
    words(pattern.substr(at, it->position() - at));
    const std::u16string name(win32::Utf16(std::wstring((*it)[1])));
    const auto given = parts.find(name);
    expression +=
        L"(?:" + (given == parts.end() ? std::wstring(L"[\\s\\S]*") : given->second) + L")";
    at = it->position() + it->length();
  }
  words(pattern.substr(at));
  return expression;
}

bool Matches(const std::wstring& text, const std::wstring& expression) {
  return std::regex_match(text, std::wregex(expression));
}

// The non-empty texts of a window's labels, buttons and check boxes, sorted;
// numbers (the slider's marks) left out.
std::vector<std::wstring> ControlTexts(HWND window) {
  std::vector<std::wstring> texts;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring kind = test_support::WindowClass(child);
    if (_wcsicmp(kind.c_str(), L"Static") != 0 && _wcsicmp(kind.c_str(), L"Button") != 0) continue;
    const std::wstring text = test_support::WindowText(child);
    if (text.empty() || std::all_of(text.begin(), text.end(), iswdigit)) continue;
    texts.push_back(text);
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

struct LanguageCase {
  const char* name;
  std::optional<std::wstring> setting;  // none: no value at all
  std::optional<Language> expected;     // none: the UI language decides
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// Sets the user's setting before the plug-in loads and puts back what was
// there after it.
class LanguageWindowsTest : public ConfTest, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setting_.opened());
    const LanguageCase& c = GetParam();
    if (c.setting) {
      ASSERT_TRUE(setting_.SetString(*c.setting));
    } else {
      setting_.Remove();
    }
    const bool germanUi =
        (GetUserDefaultUILanguage() & text::kPrimaryLanguageMask) == text::kPrimaryLanguageGerman;
    language_ = c.expected.value_or(germanUi ? Language::German : Language::English);
    // The tests find controls in the language the plug-in is to speak.
    text::UseLanguage(language_);
    ConfTest::SetUp();
    ASSERT_TRUE(dialogs_.Watching());
    wchar_t temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    folder_ =
        std::wstring(temp) + L"tandrel-language-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    ConfTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder_), ignored);
    text::UseLanguage(ui::ReadLanguage());
  }

  std::wstring Said(TextId id) const { return testing::Said(id, language_); }

  // Put back after the test's TearDown, once the plug-in is let go of.
  test_support::UserValue setting_{ui::kSettingsKey, ui::kLanguageValue};
  Language language_ = Language::English;
  test_support::FileDialogWatcher dialogs_;
  std::wstring folder_;
};

TEST_P(LanguageWindowsTest, EveryWindowSpeaksTheLanguageOfTheLoad) {
  SCOPED_TRACE(Name(language_));
  HWND tool = ToolWindow();
  ASSERT_NE(nullptr, tool);
  EXPECT_EQ(Said(TextId::ToolCaption), test_support::WindowText(tool));
  EXPECT_EQ(
      Sorted({Said(TextId::ActiveBox), Said(TextId::ActivityLabel), Said(TextId::ExitButton)}),
      ControlTexts(tool));

  HWND conf = OpenConfiguration();
  ASSERT_NE(nullptr, conf) << "no window captioned "
                           << host::Utf8(Said(TextId::ConfigurationCaption));
  EXPECT_EQ(Sorted({Said(TextId::WindowTitle), Said(TextId::OkButton), Said(TextId::HelpButton),
                    Said(TextId::TestBox), Said(TextId::SaveButton), Said(TextId::LoadButton),
                    Said(TextId::KeepWithProjectBox)}),
            ControlTexts(conf));

  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  HWND editor = Editor();
  ASSERT_NE(nullptr, editor) << "no window captioned " << host::Utf8(Said(TextId::EditorCaption));
  const std::vector<std::wstring> editorTexts{
      Said(TextId::SourceLabel),
      Said(TextId::TargetLabel),
      testing::Said(TextId::ScaleLabel, language_, {{u"low", kScaleMin}, {u"high", kScaleMax}}),
      testing::Said(TextId::OffsetLabel, language_, {{u"low", kOffsetMin}, {u"high", kOffsetMax}}),
      Said(TextId::InvertLabel),
      Said(TextId::LowLabel),
      Said(TextId::HighLabel),
      Said(TextId::CurveLabel),
      Said(TextId::NameLabel),
      Said(TextId::CountLabel),
      Said(TextId::CloseButton)};
  std::vector<std::wstring> adding = editorTexts;
  adding.push_back(Said(TextId::AddButton));
  EXPECT_EQ(Sorted(adding), ControlTexts(editor));
  FillEditor({1, 5});
  ClickEditorButton();
  ASSERT_TRUE(
      test_support::ClickButton(test_support::FindChildByText(editor, Said(TextId::CloseButton))));

  // The same editor opened to modify a route.
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 0));
  std::vector<std::wstring> modifying = editorTexts;
  modifying.push_back(Said(TextId::ModifyButton));
  EXPECT_EQ(Sorted(modifying), ControlTexts(Editor()));
  ASSERT_TRUE(test_support::ClickButton(
      test_support::FindChildByText(Editor(), Said(TextId::CloseButton))));

  ASSERT_TRUE(test_support::ClickButton(ConfButton(TextId::HelpButton)));
  HWND help = test_support::FindProcessWindow(Said(TextId::HelpCaption));
  ASSERT_NE(nullptr, help) << "no window captioned " << host::Utf8(Said(TextId::HelpCaption));
  EXPECT_EQ(Sorted({Said(TextId::WindowTitle), Said(TextId::CloseButton)}), ControlTexts(help));
  HWND helpText = test_support::FindChildByClass(help, L"Edit", 0);
  EXPECT_TRUE(test_support::WindowText(helpText) == Said(TextId::HelpText))
      << "the help's text is not the table's " << Name(language_) << " help";
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_P(LanguageWindowsTest, FindBoxAndContextMenuSpeakTheLanguageOfTheLoad) {
  SCOPED_TRACE(Name(language_));
  OpenConfiguration();
  AddRoute({1, 5});
  SetForegroundWindow(Conf());
  SetFocus(Liste());
  ASSERT_TRUE(test_support::PressKey('F', false, /*ctrl=*/true));
  HWND find =
      test_support::FindProcessWindow(Said(TextId::FindCaption), test_support::Visibility::Visible);
  ASSERT_NE(nullptr, find) << "no window captioned " << host::Utf8(Said(TextId::FindCaption));
  ASSERT_TRUE(test_support::TypeCharacters(L"Hazer"));
  ASSERT_TRUE(test_support::PressKey(VK_RETURN));
  EXPECT_EQ(Sorted({Said(TextId::FindLabel), Said(TextId::FindButton), Said(TextId::CloseButton),
                    Said(TextId::FindNone)}),
            ControlTexts(find));
  ASSERT_TRUE(test_support::PressKey(VK_ESCAPE));

  test_support::MenuWatcher menu;
  ASSERT_TRUE(menu.Arm(test_support::MenuWatcher::kCloseMenu));
  ASSERT_TRUE(test_support::RightClickListLine(Liste(), 0));
  menu.Disarm();
  ASSERT_TRUE(menu.Opened());
  std::vector<std::wstring> items;
  for (const auto& item : menu.Items()) {
    if (!item.separator) items.push_back(item.text);
  }
  EXPECT_EQ((std::vector<std::wstring>{Said(TextId::MenuAdd), Said(TextId::MenuModify),
                                       Said(TextId::MenuRemove), Said(TextId::MenuUndo),
                                       Said(TextId::MenuRedo), Said(TextId::MenuFind),
                                       Said(TextId::MenuSelectAll)}),
            items);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_P(LanguageWindowsTest, MessagesAndFileDialogsSpeakTheLanguageOfTheLoad) {
  SCOPED_TRACE(Name(language_));
  // The box of an empty list, and a refusal.
  OpenConfiguration();
  ASSERT_TRUE(test_support::ClickButton(ConfButton(TextId::OkButton)));
  OpenConfiguration();
  AddRoute({1, 5});
  AddRoute({2, 5});
  ASSERT_TRUE(test_support::ClickButton(
      test_support::FindChildByText(Editor(), Said(TextId::CloseButton))));
  EXPECT_EQ((std::vector<std::wstring>{Said(TextId::NoRoutes), Said(TextId::TargetTaken)}),
            TakeMessages());

  // Saving: the dialog's title and filter, and what it says when done.
  const std::wstring path =
      folder_ + L"routes" + std::wstring(win32::Wide(config::kRouteFileExtension));
  dialogs_.Answer(path);
  ASSERT_TRUE(test_support::ClickButton(ConfButton(TextId::SaveButton)));
  EXPECT_EQ(std::vector<std::wstring>{Said(TextId::SettingsSaved)}, TakeMessages());
  {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    EXPECT_EQ("0\r\n1,100,5,1 --> (Ch5 * 100%) + 0,0,False\r\n",
              std::string(std::istreambuf_iterator<char>(in), {}))
        << "a route file is the same in every language";
  }

  // A route file refused at its line, with the reason worded in the same
  // language down to the range inside it.
  {
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out << "1\r\n1,100,5,a,0,False\r\n2,x,6,b,0,False\r\n";
  }
  dialogs_.Answer(path);
  ASSERT_TRUE(test_support::ClickButton(ConfButton(TextId::LoadButton)));
  const std::vector<std::wstring> refusal = TakeMessages();
  ASSERT_EQ(1u, refusal.size());
  const std::wstring range = PatternExpression(TextId::WholeNumberRange, language_);
  const std::wstring reason =
      PatternExpression(TextId::ScaleNotNumber, language_, {{u"text", L"x"}, {u"range", range}});
  EXPECT_TRUE(Matches(refusal[0], PatternExpression(TextId::RoutesNotLoadedAtLine, language_,
                                                    {{u"line", L"3"}, {u"reason", reason}})))
      << host::Utf8(refusal[0]);

  const std::wstring filter = testing::Said(TextId::RouteFileFilter, language_,
                                            {{u"extension", config::kRouteFileExtension}});
  ASSERT_EQ(2u, dialogs_.Dialogs().size());
  EXPECT_EQ(Said(TextId::SaveDialogTitle), dialogs_.Dialogs()[0].caption);
  EXPECT_EQ(Said(TextId::LoadDialogTitle), dialogs_.Dialogs()[1].caption);
  for (const auto& dialog : dialogs_.Dialogs()) EXPECT_EQ(filter, dialog.filter);
}

TEST_P(LanguageWindowsTest, KeepingWithTheProjectAsksInTheLanguageOfTheLoad) {
  SCOPED_TRACE(Name(language_));
  host::HostProject project{host_};
  OpenConfiguration();
  AddRoute({1, 5});
  ASSERT_EQ(S_OK, project.New());
  TakeMessages();
  // Not saved yet: no place to keep the routes; the message names the box.
  HWND keep = ConfButton(TextId::KeepWithProjectBox);
  ASSERT_TRUE(test_support::ClickButton(keep));
  EXPECT_EQ(std::vector<std::wstring>{testing::Said(
                TextId::ProjectWithoutFile, language_,
                {{u"box", text::Text(TextId::KeepWithProjectBox, language_)}})},
            TakeMessages());

  ASSERT_EQ(S_OK, project.SaveAs(folder_ + L"show.show"));
  ASSERT_TRUE(test_support::ClickButton(keep));
  ASSERT_EQ(BST_CHECKED, test_support::CheckState(keep));
  ASSERT_TRUE(TakeMessages().empty());
  boxes_.AnswerNextWith(IDNO);
  ASSERT_TRUE(test_support::ClickButton(keep));
  const std::vector<std::wstring> question = TakeMessages();
  ASSERT_EQ(1u, question.size());
  EXPECT_TRUE(Matches(question[0], PatternExpression(TextId::StopKeepingQuestion, language_)))
      << host::Utf8(question[0]);
  EXPECT_NE(std::wstring::npos, question[0].find(L"show.dmxChannelTandrel")) << "names the file";
}

INSTANTIATE_TEST_SUITE_P(Language, LanguageWindowsTest,
                         ::testing::Values(LanguageCase{"ValueDe", L"de", Language::German},
                                           LanguageCase{"ValueEn", L"en", Language::English},
                                           LanguageCase{"NoValue", std::nullopt, std::nullopt}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace tandrel::testing
