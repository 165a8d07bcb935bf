// Inside the stand-in host: what a database and a block record hold.
#ifndef KYHOST_SRC_DATABASE_CONTENTS_H
#define KYHOST_SRC_DATABASE_CONTENTS_H

#include <kyhost/database.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

struct KyDbDatabase::Contents {
    std::vector<KyDbObject*> objects;  // every object of the drawing, in the order admitted
    KyDbBlockTable* blockTable = nullptr;
    std::map<std::string, KyDbBlockTableRecord*, std::less<>> blocks;
    KyDbObjectId modelSpace;
    KyDbObjectId currentSpace;
};

struct KyDbBlockTableRecord::Contents {
    std::string name;
    std::vector<KyDbObjectId> entities;
};

#endif  // KYHOST_SRC_DATABASE_CONTENTS_H
