#pragma once

// Builds one visitor from several lambdas, for std::visit over an event variant.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
