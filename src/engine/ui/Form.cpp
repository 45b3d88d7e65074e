// The form's standard error handling.
#include "engine/ui/Form.h"

#include <iostream>

namespace engine::ui {

Form::~Form()
{
    destroyChildren();
}

void Form::handleException(const std::exception& error)
{
    std::cerr << error.what() << std::endl;
    messages_.emplace_back(error.what());
}

} // namespace engine::ui
