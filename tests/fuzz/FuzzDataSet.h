#pragma once
// The program's user data for the fuzz targets of the readers that store what they read: the
// program folder is the process's fuzz folder, the user database lies in it, message boxes and
// database reports are answered silently, and the transfer's and the seabed's hooks are wired as
// the program wires them.

#include "userdata/UserFileSets.h"

// Where the data set lies (in the fuzz folder).
const UserDatabaseLocation& FuzzDataSetLocation();

// Prepares everything above on the first call, and (re)opens the user database on every call;
// false when it could not be opened.
bool OpenFuzzDataSet();

// Opens the data set on the first call (ending the process when it cannot be opened, as nothing
// could be fuzzed then) and empties its object files, so that each input starts from nothing.
void EmptyFuzzDataSet();
