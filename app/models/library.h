#pragma once
// The parts of the model library, one adder per file.
#include <vector>

#include "app/models/model.h"

namespace client::models {

void addPets(std::vector<Model>& out);   ///< the catalog's animals
void addGoods(std::vector<Model>& out);  ///< food bags, box labels, the shop computer, cash and card
/// The wheel battle's monsters ("BattleMonster1" ... "BattleMonster10") and archers ("BattleArcher1" ... 9).
void addBattleUnits(std::vector<Model>& out);
/// A person in one of `peopleVariants()` looks (clothes, hair, skin); the shirt takes the shape's colour.
Model person(int variant);
int peopleVariants();

}  // namespace client::models
