#pragma once

#include <QString>

// The user's home folder: $HOME when it names an absolute folder, else the one the password
// database gives the user (a service or `env -i` may start Ferry without HOME). Never the root
// folder: without a home of its own the path is empty and nothing is kept there.
class HomeFolder {
public:
    static QString path();
    // Puts the home found into HOME when the environment lacks it, so that every later reader
    // (Qt's standard paths, the libraries, programs started from Ferry) agrees.
    static void settle();
};
