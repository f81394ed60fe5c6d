// Program entry.
#include <cstdio>

int main() {
  std::puts("pomorika: the window and the drills are not built yet; run the tests with tools/test.sh");
  return 0;
}
