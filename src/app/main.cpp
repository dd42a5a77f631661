#include <cstdio>

int main() {
  std::puts("sugarworks");
  return 0;
}
