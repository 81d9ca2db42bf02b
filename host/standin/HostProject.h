// HostProject: the stand-in host's project, kept as the lighting host keeps
// a show: a project file, whose path and file name the service object's
// Project answers (BaseFilename, name), and each tool's project data saved,
// loaded and cleared with it (IDMXCTool). The stand-in's project file holds
// one line naming the program; the plug-in keeps its own data beside it.
//
// New and Open replace the project without asking; the caller asks first
// (SaveQuestion) when AskToSave says a tool has changes.
#pragma once

#include <string>

#include "host/standin/StandInHost.h"

namespace tandrel::host {

class HostProject {
 public:
  // The stand-in's project files.
  static constexpr const wchar_t* kExtension = L".show";
  static constexpr const wchar_t* kFilter = L"Stand-in shows (*.show)\0*.show\0";
  // Project.name of a project not saved yet (BaseFilename is then empty).
  static constexpr const wchar_t* kNewName = L"New project";

  // The project is the one host's services answer now.
  explicit HostProject(StandInHost& host) : host_(host) {}

  bool HasFile() const { return !host_.Services().ProjectBase().empty(); }
  const std::wstring& Name() const { return host_.Services().ProjectName(); }
  const std::wstring& File() const { return host_.Services().ProjectBase(); }

  // Whether a tool has changes to save (AskToSaveProjectData); false when
  // the call fails.
  bool AskToSave();
  // "Save the changes to project NAME?", asked before New, Open and quitting.
  std::wstring SaveQuestion() const;

  // A new project without file, then ClearProjectData.
  HRESULT New();
  // Opens the project file at path (which must exist): name and BaseFilename
  // follow it, then LoadProjectData. A missing file leaves the project as it
  // was; a failing LoadProjectData is returned with the project opened.
  HRESULT Open(const std::wstring& path);
  // Whether a save makes the folders missing on the project file's path:
  // the host's own save from its window and command line does (the default
  // project's folder, HostState::kShowsFolder, is not there before the first
  // save); a save as a test drives it need not, so that a project in a folder
  // that has gone fails as a host's save into it would.
  enum class Folders { kAsTheyAre, kMakeMissing };
  // Writes the project file at path, which the project then names, then
  // SaveProjectData. A file that cannot be written leaves the project as it
  // was and calls no tool.
  HRESULT SaveAs(const std::wstring& path, Folders folders = Folders::kAsTheyAre);
  // SaveAs the project's own file; E_UNEXPECTED when it has none.
  HRESULT Save(Folders folders = Folders::kAsTheyAre);

 private:
  void Name(const std::wstring& path);

  StandInHost& host_;
};

}  // namespace tandrel::host
