#pragma once

// The catalogue's rules for a product's figures, shared by the product dialog and the import.
namespace productrules {

// Larger prices are typing slips, and their line totals would stop adding up to the cent.
inline constexpr double largestPrice = 1e9;

// A price above 0 and at most largestPrice (a price that is not finite fails both).
inline bool isPriceInRange(double price) { return price > 0 && price <= largestPrice; }

} // namespace productrules
