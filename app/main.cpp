#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

int main() {
  engine::Runtime rt;
  engine::log::info("Quillmoor starting");
  return 0;
}
