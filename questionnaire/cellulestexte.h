#pragma once
// Answer cells of text questions, shared by the text question classes: the
// slot texts (slot 1 is the answer) with their status byte.
#include "questionnaire/tableauademande.h"

#include <QString>
#include <QtGlobal>

class TGrosArray;
struct LecteurFiche;
class TStream;

// The ten slot texts of a text question (slot 1 is the answer), empty
// until one is written.
using TSlotsTexte = TTableauALaDemande<QString, 10>;

// Old layout: `nbrRep` slots of `champ` + 1 bytes at 1-based `pos`, which
// advances by the whole cell. An answered slot 1 is cut and `typeRep`
// becomes its length; a question without answer, or not concerned (`nc`),
// writes its status byte only. A status of 255 without `nc` is the length
// of a text filling a 255-wide field: that text is kept, cut to 254.
void MetCelluleTexte(qint64& pos, TGrosArray& pga, quint8& typeRep, bool nc, TSlotsTexte& rep, int nbrRep,
                     int champ);
// Sets `typeRep` from byte 0 and the slot texts; records below version 19
// hold OEM texts. The caller sets the flags from `typeRep`.
void RecupCelluleTexte(qint64& pos, const TGrosArray& pga, qint32 version, quint8& typeRep, TSlotsTexte& rep,
                       int nbrRep, int champ);

// New layout: the status byte, then each slot as a fixed ANSI field of
// `champ` characters (4 + champ bytes).
void SaveCelluleTexte(TStream& flx, quint8 typeRep, const TSlotsTexte& rep, int nbrRep, int champ);
void LoadCelluleTexte(TStream& flx, quint8& typeRep, TSlotsTexte& rep, int nbrRep, int champ);
// The same over a record held in memory.
void LoadCelluleTexte(LecteurFiche& lecteur, quint8& typeRep, TSlotsTexte& rep, int nbrRep, int champ);
