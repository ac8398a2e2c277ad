#pragma once

namespace qv
{

// Gives the contract window its delete and number change, which live apart
// from the window in the contract operations library.
void InstallContractOperations();

} // namespace qv
