#pragma once
// The parts of the model library, one adder per file.
#include <vector>

#include "app/models/model.h"

namespace client::models {

void addPets(std::vector<Model>& out);   ///< the catalog's animals
void addGoods(std::vector<Model>& out);  ///< food bags, box labels, the shop computer, cash and card
/// A person in one of `peopleVariants()` looks (clothes, hair, skin); the shirt takes the shape's colour.
Model person(int variant);
int peopleVariants();

}  // namespace client::models
