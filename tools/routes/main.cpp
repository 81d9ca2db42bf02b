// tandrel-routes: check, simulate and draw a route file before the show.
// All the work is in RoutesTool; main hands over the arguments and streams,
// with the console taking UTF-8 for as long as it runs.
#include <iostream>
#include <string>
#include <vector>

#include "tools/routes/RoutesTool.h"
#include "tools/routes/Utf8Console.h"

int main(int argc, char** argv) {
  const tandrel::routes::Utf8Console console;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  return tandrel::routes::RunRoutesTool(args, std::cout, std::cerr);
}
