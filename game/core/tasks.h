#pragma once
// One step of a task chain: the text shown while the step runs and the calls made when it begins.
#include <string>

#include "engine/core/event.h"
#include "engine/core/inspect.h"

namespace game {

struct Tasks {
    std::string Tasks_txt;
    engine::Event<> task_event;
    ENGINE_RECORD(Tasks_txt)
};

}  // namespace game
