// Opens the database "tillora.db" in the folder given as the only argument, as the program does
// at start-up, and exits: 0 when it opened, 1 when it did not. Tests start it as a child process
// to kill it in the middle of an open.

#include "data/database/app_database.h"

#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_database_child FOLDER\n");
        return 2;
    }
    try {
        AppDatabase(QStringLiteral("tillora.db"), QString::fromLocal8Bit(argv[1])).init();
    } catch (const DatabaseOpenError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
