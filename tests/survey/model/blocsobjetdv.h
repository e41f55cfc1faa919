#pragma once
// Element records written by hand from the row tables of the element
// blocks, for the layouts of this build (2.38, minor 119).
#include "octets.h"

#include <QString>

inline constexpr qint32 LcidAnglais = 2057;  // "ENG"
inline constexpr qint32 LcidFrancais = 1036; // "FRA"

// The default records of property objects that a new element writes.
inline const char* const ListeVideHex = "00000000 04000000 00000000";
inline const char* const PresentationInformationHex = "00000000 17000000 13000000 00000000 04000000 00000000 "
                                                      "02000000 2F00 00";

// A multilingual text: its block holds the items, then one option record
// (size 5, version 1, state) per item.
inline Octets TraductionVide()
{
    return Octets().bloc(Octets().i32(0).i32(0));
}
inline Octets Traduction(qint32 lcid, const QString& texte, quint8 etat = 1)
{
    return Octets().bloc(Octets().i32(1).i32(lcid).u16(texte).i32(1).i32(5).i32(1).u8(etat));
}

// Rows 1 to 11 of the base block of a new element.
inline Octets LignesBaseNeuves(qint32 noVulQuestion = 0)
{
    return Octets()
        .i32(noVulQuestion)                      // 1
        .i32(-1)                                 // 2 box width: default
        .b(true)                                 // 3 in percent
        .i32(1)                                  // 4 line breaks
        .i32(0)                                  // 5 page
        .brut(TraductionVide().d)                // 6
        .b(true)                                 // 7 default font
        .ansi(QStringLiteral("0,Arial,12,0000")) // 8
        .ansi(QString())                         // 9 comment
        .ansi(QStringLiteral("0,Arial,10,1000")) // 10
        .i32(-1);                                // 11 unique number
}

// The whole base block of a new element holding `texte`.
inline Octets BlocBaseNeuf(const QString& texte = QString())
{
    return Octets().bloc(Octets()
                             .brut(LignesBaseNeuves().d)
                             .u16(texte)      // 12
                             .ansi(QString()) // 13 corrections
                             .i32(0)          // 14
                             .ansi(QString()) // 15
                             .b(false)        // 16
                             .b(false)        // 17
                             .dbl(0));        // 18
}

// Rows 3 to 21 of the element block of a new element.
inline Octets LignesElementNeuves3a21()
{
    return Octets()
        .b(false)
        .ansi(QString())
        .i32(-1)
        .ansi(QString())
        .i32(-1) // 3 to 7
        .b(false)
        .b(false)
        .ansi(QString())
        .ansi(QString())
        .b(false)
        .ansi(QString()) // 8 to 13
        .i32(1)
        .i32(0)
        .b(false) // 14 to 16
        .hex(ListeVideHex)
        .hex(ListeVideHex) // 17, 18
        .i32(0)
        .i32(-1)
        .ansi(QString()); // 19 to 21
}

// Rows 22 to 54 of the element block of a new element whose identifier
// has been given (`guid`, 16 bytes in hex).
inline Octets LignesElementNeuves22a54(const char* guid)
{
    return Octets()
        .u16(QString())
        .utf8(QString())
        .utf8(QString())
        .i32(1)
        .utf8(QString())
        .utf8(QString())
        .i32(1) // 22 to 28
        .ansi(QString())
        .i32(0)
        .i32(0)
        .b(false)
        .i32(0)
        .ansi(QString())
        .i32(-1) // 29 to 35
        .b(true)
        .b(true)
        .ansi(QString())
        .i32(0xFFFFFF)
        .b(false)
        .i32(2)
        .u8(1) // 36 to 42
        .brut(TraductionVide().d)
        .b(true)
        .i32(-1)
        .hex(PresentationInformationHex)
        .b(true)
        .hex(ListeVideHex) // 43 to 48
        .b(false)
        .i32(-1)
        .u16(QString())
        .u16(QString())
        .i32(0)
        .hex(guid); // 49 to 54
}

// The element block of a new element with the given child records.
inline Octets BlocElementNeuf(const char* guid, int nombreEnfants = 0, const Octets& enfants = Octets())
{
    return Octets().bloc(Octets()
                             .i32(nombreEnfants)
                             .brut(enfants.d)
                             .brut(LignesElementNeuves3a21().d)
                             .brut(LignesElementNeuves22a54(guid).d));
}

// The record of a new `TObjetDV` holding `texte`.
inline Octets ObjetDVNeuf(const QString& texte, const char* guid)
{
    return Octets().enregistrement("TObjetDV",
                                   Octets().brut(BlocBaseNeuf(texte).d).brut(BlocElementNeuf(guid).d));
}
