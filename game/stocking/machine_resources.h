#pragma once
// Resource labels: each shows a resource's name, picture and the stock saved under "<index>Resources";
// the manager refreshes the labels among its active children each time it is shown.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class MachineItemResource : public engine::Component {
public:
    int index = 0;
    engine::Handle<engine::Image> img;
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Text> amount_txt;

    ENGINE_INSPECT(MachineItemResource, index, Naming, img, Name, amount_txt)
    ENGINE_METHODS(MachineItemResource, UpdateName, StockUpdate)

    /// Remembers the name and shows it.
    void UpdateName(const std::string& name);
    /// Shows the stock saved for this resource (0 when nothing is saved).
    void StockUpdate();

    /// The saved-state key of a resource's stock: "3Resources".
    static std::string stockKey(int index) { return std::to_string(index) + "Resources"; }

private:
    std::string Naming;
};

class MachineResourceManager : public engine::Component {
public:
    ENGINE_INSPECT(MachineResourceManager, MIR)
    ENGINE_METHODS(MachineResourceManager, UpdateStock)

    /// Collects the labels of the active children and refreshes each.
    void UpdateStock();

protected:
    void onEnable() override { UpdateStock(); }

private:
    std::vector<engine::Handle<MachineItemResource>> MIR;
};

}  // namespace game
