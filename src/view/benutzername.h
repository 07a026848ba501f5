// The name of the logged-on user.
#pragma once

#include <QString>

// From the environment (USER, else LOGNAME), at most 255 characters; empty when unknown.
QString windowsbenutzername();
