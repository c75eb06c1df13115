#include "core/AppWrapper.h"

#include "core/App.h"

void AppWrapper::OnCreate() {
    // Creating the service already ran its Init; the second call does nothing.
    if (App* app = App::Instance()) app->Init();
}
