#pragma once
// Small value types shared by every question class.
#include <array>
#include <QtGlobal>

// Type codes of question classes as stored in questionnaire files.
namespace TypeQ {
constexpr quint8 Quali = 1;
constexpr quint8 Quanti = 2;
constexpr quint8 Texte = 3;
constexpr quint8 Date = 4;
constexpr quint8 Calcul = 5;
constexpr quint8 Prog = 6;
constexpr quint8 Heure = 7;
constexpr quint8 WideText = 8;
constexpr quint8 MemoText = 9;
constexpr quint8 Guid = 10;
constexpr quint8 MetaData = 11;
constexpr quint8 ListMetaData = 12;
constexpr quint8 VarClef = 21;
constexpr quint8 SsQuest = 22;
constexpr quint8 QualiEclate = 255;
} // namespace TypeQ

// Status byte values shared by every cell.
namespace StatutRep {
constexpr quint8 SansReponse = 0;
constexpr quint8 Indetermine = 254;
constexpr quint8 NonConcerne = 255;
} // namespace StatutRep

// The closed-answer view of any question: `nb` codes in the order given.
// `Rep` is indexed from 1 (Rep[1] is the first code); Rep[0] is unused.
struct TRepQuali
{
    static constexpr int Max = 512;
    qint32 nb = 0;
    std::array<qint32, Max + 1> Rep{};
};

// A path to another question. `Com` is one ANSI character, carried and never
// interpreted here (a blank for paths of records older than version 12).
struct Tchemine
{
    quint16 ou = 0; // target question number (1-based)
    quint8 Com = ' ';
    bool operator==(const Tchemine&) const = default;
};
