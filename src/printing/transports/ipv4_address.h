#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>
#include <variant>

// A network printer's address as the program accepts it: four decimal numbers of 0 to 255
// separated by dots, nothing else, so a host name is never looked up.
std::optional<QHostAddress> parseIpv4(const QString& text);

// Where a network printer is reached.
struct NetworkEndpoint {
    QHostAddress address;
    quint16 port = 0;
};

// The one rule for a network printer's address and port, whether a person typed them or they
// come from a stored printer: the endpoint, or the message that says what is wrong. Both texts
// are read without surrounding blanks; the port is a decimal number from 1 to 65535.
std::variant<NetworkEndpoint, QString> networkEndpoint(const QString& addressText,
                                                       const QString& portText);
