// tandrel-routes: the command line (check, simulate, graph, --help,
// --version) on top of the portable classes of this folder. main() only
// hands over its arguments and streams.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tandrel::routes {

// Exit codes.
inline constexpr int kExitClean = 0;     // done; check found nothing
inline constexpr int kExitFindings = 1;  // check found something
inline constexpr int kExitFailed = 2;    // bad command line, unreadable file

// The version, as the plug-in's version block shows it: "2.09".
std::string VersionText();

// Runs the command line args (without the program's name): results to out,
// errors to err as one line each. Returns the exit code.
int RunRoutesTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tandrel::routes
