/*
 * Lists each enabled cover point once, in the order added; removing one that is not listed changes
 * nothing.
 */
#include "framework/CoverPointRegistry.h"

#include <algorithm>

namespace framework {

void CoverPointRegistry::Add(CoverPoint& cover) {
  if (std::find(covers_.begin(), covers_.end(), &cover) == covers_.end()) covers_.push_back(&cover);
}

void CoverPointRegistry::Remove(CoverPoint& cover) { std::erase(covers_, &cover); }

}  // namespace framework
