#pragma once

#include <QString>

// The load state of a screen's data.
enum class ApiFetchStatus { idle, loading, success, failure, empty };

// "ApiFetchStatus.loading" and so on.
QString toString(ApiFetchStatus status);
