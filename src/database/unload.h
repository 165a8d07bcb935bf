// Letting go of what the host keeps of this copy of the library, before its code goes away.
#ifndef VELTO_DATABASE_UNLOAD_H
#define VELTO_DATABASE_UNLOAD_H

namespace velto_detail {

// Deletes the last-dimension records (releaseLastDimensions) and withdraws the class that
// rxInit registered (withdrawComponentClass). For an unload while the process goes on only:
// during process exit the host's globals may be gone already.
void releaseHostHoldings();

// Deletes the record in the services object's globals and the one in the default globals,
// and clears both members: either would otherwise be deleted through unloaded code.
void releaseLastDimensions();

// Takes the class out of the host's class dictionary when rxInit of this copy registered it
// (its creation function is this copy's code), and forgets gpDesc.
void withdrawComponentClass();

}  // namespace velto_detail

#endif  // VELTO_DATABASE_UNLOAD_H
