#pragma once
// What a formula of the formula language reads, as written: the questions it
// names and whether it reads what changes by itself (today's date, the time
// of day, a random draw). Every reader that decides which stored values
// follow a change of answers goes through here, so that a range («V4:V9»,
// «RNB(RQ;1:5)») is read whole wherever it is read. What a function's
// argument names is told by the routine its value reads it with (a list's
// items, CNUM's number, the formula object's lists): a shape the value
// reads cannot be one the inputs miss.
#include <QString>

#include <vector>

// Questions `De` to `A`, both included (De <= A); a range may reach past the
// questionnaire, the reader keeps what exists.
struct TPlageFormule
{
    qint32 De = 0;
    qint32 A = 0;
    bool operator==(const TPlageFormule&) const = default;
};

struct TEntreesFormule
{
    // Screens (where "{LINK}" continuations share the number of the screen
    // they continue): «V12», «S12», ranges, the lists of RANK, SCORERANK,
    // POSITION and RNB.
    std::vector<TPlageFormule> Ecrans;
    // Questions by display position: the argument of CNUM, REPONDU, NBCAR,
    // VIDE, QUANTIEME and «@DATE(V12)».
    std::vector<TPlageFormule> Positions;
    // Today's date, the time of day or a random draw: a value computed
    // again is not the one computed before, whatever the answers.
    bool Horloge = false;
};

// Read over rather than under: a question named where it may not be read
// (a code beside it, a branch not taken) is listed all the same. Quoted
// texts name nothing; SCOREMAX reads the questionnaire's scores, not the
// answers. A formula that only plays a sound reads nothing.
TEntreesFormule EntreesFormule(const QString& Formule);
