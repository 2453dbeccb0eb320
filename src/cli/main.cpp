#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::cout << "tavoru-cli: bulk postal code search (under construction)\n";
      return 0;
    }
  }
  std::cerr << "tavoru-cli: try --help\n";
  return 2;
}
