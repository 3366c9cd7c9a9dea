#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

// A network printer's address as the program accepts it: four decimal numbers of 0 to 255
// separated by dots, nothing else, so a host name is never looked up.
std::optional<QHostAddress> parseIpv4(const QString& text);
