/*
 * Keeps the answer of a closed question as a status, a count and a list of label codes, and moves
 * it between memory and the two record layouts. The old layout packs the answer into bytes inside
 * a large array (Met and Recup); the new one writes a self-describing cell to a stream
 * (SaveRecordStream and its two readers). Cell widths depend on NbrRep and, in the new layout, on
 * the number of labels, so the definition and its labels must be loaded before any record is read.
 * The rest reads, writes and copies that definition.
 */
#include "questionnaire/tvultarquali.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/tgrosarray.h"

#include <array>
#include <cstring>
#include <QtEndian>

TvultarQuali::TvultarQuali()
{
    TypeQuestion = TypeQ::Quali;
}

qint32 TvultarQuali::NbLabels() const
{
    return (LibCourt ? frepc : FReponses).Count();
}

quint32 TvultarQuali::TailleCelluleAncienne(quint8 nbrRep)
{
    // A single answer needs one byte, its code doubling as the status; otherwise a count byte
    // precedes the codes, so 3 answers take 4 bytes.
    return nbrRep == 1 ? 1 : quint32(nbrRep) + 1;
}

quint32 TvultarQuali::TailleCelluleNouvelle(quint8 nbrRep, qint32 nbLabels)
{
    // The 9 fixed bytes are the status (1), the count (4) and the extension length (4). With 3
    // answers, 10 labels give 12 bytes and 300 labels give 21.
    return 9 + quint32(nbrRep) * (nbLabels >= 256 ? 4 : 1);
}

quint32 TvultarQuali::GetTailleQuestion()
{
    // Worked out again at each call, since enrichment can change the number of labels.
    fTailleQuestion =
        NouvelleStructure() ? TailleCelluleNouvelle(NbrRep, NbLabels()) : TailleCelluleAncienne(NbrRep);
    return fTailleQuestion;
}

void TvultarQuali::Setnc(bool Value)
{
    TVultarQuestion::Setnc(Value);
    if (Value) {
        LeNbRep = 0;
        // GetAsString reads rep[0] of a single answer without looking at the count, so a code left
        // here would still show as a label.
        rep[0] = 255;
    }
}

void TvultarQuali::SetNSP(bool Value)
{
    TVultarQuestion::SetNSP(Value);
    if (Value) {
        LeNbRep = 0;
        rep[0] = 255;
    }
}

bool TvultarQuali::Erreur()
{
    return Repondu && rep[0] == StatutRep::Indetermine;
}

TRepQuali TvultarQuali::GetAsQuali()
{
    TRepQuali q;
    if (Erreur())
        return q;
    q.nb = LeNbRep;
    // TRepQuali numbers its codes from 1 while rep starts at 0.
    for (int k = 1; k <= LeNbRep; ++k)
        q.Rep[size_t(k)] = rep[size_t(k - 1)];
    return q;
}

bool TvultarQuali::ReponduRep(qint32 i)
{
    for (int k = 0; k < LeNbRep; ++k)
        if (rep[size_t(k)] == i)
            return true;
    return false;
}

// ---- cells ------------------------------------------------------------------

void TvultarQuali::Met(qint64& pos, TGrosArray& Pga)
{
    const bool repondu = TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne;
    if (NbrRep == 1) {
        Pga.SetByte(pos, repondu ? rep[0] : TypeRep);
        pos += 1;
        return;
    }
    // Unused slots are zeroed so that codes from an earlier, longer answer do not stay in the
    // cell. With NbrRep 3, codes 2 and 5 give the bytes 2, 2, 5, 0.
    for (int i = 1; i <= NbrRep; ++i)
        Pga.SetByte(pos + i, 0);
    const int n = repondu ? qMin<int>(LeNbRep, NbrRep) : 0;
    for (int i = 0; i < n; ++i)
        Pga.SetByte(pos + 1 + i, rep[size_t(i)]);
    Pga.SetByte(pos, repondu ? quint8(n) : TypeRep);
    pos += NbrRep + 1;
}

void TvultarQuali::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    const qint32 nbLabels = NbLabels();
    auto valide = [&](quint8 c) {
        return c == StatutRep::Indetermine || (c != 0 && c != 255 && c <= nbLabels);
    };
    if (NbrRep == 1) {
        const quint8 b = Pga.Byte(pos);
        pos += 1;
        TypeRep = b;
        // A code past the last label is not kept: the slot becomes 0 and no answer is counted.
        rep[0] = (b <= nbLabels || b == StatutRep::Indetermine) ? b : 0;
        LeNbRep = (rep[0] != 0 && rep[0] != 255) ? 1 : 0;
        SetTypeRep(b);
        return;
    }
    // The slots after those read hold 255, which is never valid, so a count larger than NbrRep is
    // brought down by the loop below.
    rep.fill(255);
    quint8 statut = Pga.Byte(pos);
    Pga.Read(pos + 1, rep.data(), NbrRep);
    pos += NbrRep + 1;
    if (statut != StatutRep::SansReponse && statut != StatutRep::NonConcerne) {
        int i = 0;
        while (i < statut) {
            if (valide(rep[size_t(i)])) {
                ++i;
                continue;
            }
            // Closes the gap over an invalid code and looks at the same position again. With 10
            // labels, count 3 and codes 4, 0, 7 become count 2 and codes 4, 7.
            std::copy(rep.begin() + i + 1, rep.end(), rep.begin() + i);
            rep.back() = 255;
            --statut;
        }
        LeNbRep = statut;
    } else {
        LeNbRep = 0;
    }
    SetTypeRep(statut);
}

void TvultarQuali::SaveRecordStream(TStream& Flx)
{
    const bool repondu = TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne;
    const bool larges = NbLabels() >= 256;
    quint32 n = 0;
    if (repondu)
        n = NbrRep == 1 ? 1 : qMin<quint32>(LeNbRep, NbrRep);
    // A single answer's status is its code, as in the old layout's cell and
    // after every setter but a click (`AjouterRep` leaves the count 1 there):
    // the record must not depend on the road the answer came by. Readers
    // take any status from 1 to 253 as answered, so cells of either value
    // read the same.
    quint8 statut = TypeRep;
    if (repondu && NbrRep == 1 && rep[0] != 0 && rep[0] != StatutRep::NonConcerne)
        statut = rep[0];
    // The cell goes out in one write: every closed question of every
    // record comes through here.
    const size_t largeur = larges ? 4 : 1;
    const size_t taille = 9 + NbrRep * largeur; // the extension's length, 0, ends it
    // Sized for the widest cell: NbrRep is a byte, so at most 255 codes of 4 bytes.
    std::array<uchar, 9 + 4 * 255> cellule;
    std::memset(cellule.data(), 0, taille);
    cellule[0] = statut;
    qToLittleEndian<quint32>(n, cellule.data() + 1);
    for (quint32 i = 0; i < n; ++i)
        cellule[5 + i * largeur] = rep[i]; // a code is below 256: its other bytes stay 0
    Flx.WriteBuffer(cellule.data(), qint64(taille));
    SauveMetaReponses();
}

void TvultarQuali::LoadRecordStream(TStream& Flx)
{
    // The width must be the one used when writing: 255 labels mean one byte per code, 256 mean
    // four.
    const bool larges = NbLabels() >= 256;
    // Comes before the codes because the loop and the count below depend on Repondu.
    SetTypeRep(StreamReadByte(Flx));
    const quint32 n = StreamReadUInt32(Flx);
    rep.fill(0);
    for (quint32 i = 0; i < NbrRep; ++i) {
        // Every slot is read, even when unanswered or beyond the count, to reach the extension
        // length that follows.
        const quint32 c = larges ? StreamReadUInt32(Flx) : StreamReadByte(Flx);
        if (Repondu && i < n)
            rep[i] = quint8(c);
    }
    LeNbRep = Repondu ? (NbrRep == 1 ? 1 : quint8(qMin<quint32>(n, NbrRep))) : 0;
    const quint32 extension = StreamReadUInt32(Flx);
    if (extension != 0)
        PositionneFinBloc(Flx, Flx.Position() + extension);
    ChargeMetaReponses();
}

void TvultarQuali::LoadRecordMemoire(LecteurFiche& lecteur)
{
    // Must follow LoadRecordStream field for field, as both read the cells SaveRecordStream
    // writes.
    const bool larges = NbLabels() >= 256;
    SetTypeRep(lecteur.Octet());
    const quint32 n = lecteur.UInt32();
    rep.fill(0);
    for (quint32 i = 0; i < NbrRep; ++i) {
        const quint32 c = larges ? lecteur.UInt32() : lecteur.Octet();
        if (Repondu && i < n)
            rep[i] = quint8(c);
    }
    LeNbRep = Repondu ? (NbrRep == 1 ? 1 : quint8(qMin<quint32>(n, NbrRep))) : 0;
    const quint32 extension = lecteur.UInt32();
    if (extension != 0)
        lecteur.Positionne(lecteur.pos + extension);
    ChargeMetaReponses();
}

// ---- definition parts -------------------------------------------------------

void TvultarQuali::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    // Built in memory first because the block is preceded by its length; LireDefinition reads the
    // fields in this same order.
    TMemoryStream b;
    StreamWriteByte(b, NbrRep);
    StreamWriteBool(b, Enrichie);
    StreamWriteBool(b, Ordonne);
    StreamWriteBool(b, rotation);
    StreamWriteBool(b, classement);
    WriteSubBlock(Flx, b);
}

void TvultarQuali::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    const qint32 l = StreamReadInt32(Flx);
    if (l > 0) {
        const qint64 fin = Flx.Position() + l;
        NbrRep = StreamReadByte(Flx);
        Enrichie = StreamReadBool(Flx);
        Ordonne = StreamReadBool(Flx);
        rotation = StreamReadBool(Flx);
        classement = StreamReadBool(Flx);
        // Moves to the declared end whatever was read, so a block with further fields does not
        // shift what follows.
        PositionneFinBloc(Flx, fin);
    }
    // These settings are not in the block, so they restart from their defaults.
    Typereal = TQualireal::TQRNormal;
    Force.fill(0.0);
    esteclate = false;
    fTailleQuestion = 0;
    VarRemplitFin();
}

void TvultarQuali::VarRemplit(TGrosLecteur& r, quint8)
{
    NbrRep = r.ReadByte();
    Enrichie = r.ReadByte() != 0;
    Ordonne = r.ReadByte() != 0;
    r.Skip(1);
    fTailleQuestion = TailleCelluleAncienne(NbrRep);
    Typereal = TQualireal::TQRNormal;
    Force.fill(0.0);
}

void TvultarQuali::VarRecup(TGrosEcrivain& w, quint8)
{
    w.WriteByte(NbrRep);
    w.WriteByte(Enrichie ? 1 : 0);
    w.WriteByte(Ordonne ? 1 : 0);
    w.Skip(1);
}

void TvultarQuali::VarRemplit2(TGrosLecteur& r, quint8 Version)
{
    // The version tests must match those of VarRecup2, or every later field shifts. Version 9, for
    // example, holds rotation but no classement, which then keeps its current value.
    esteclate = false;
    if (Version >= 8)
        rotation = r.ReadByte() != 0;
    if (Version >= 11)
        classement = r.ReadByte() != 0;
}

void TvultarQuali::VarRecup2(TGrosEcrivain& w, quint8 Version)
{
    if (Version >= 8)
        w.WriteByte(rotation ? 1 : 0);
    if (Version >= 11)
        w.WriteByte(classement ? 1 : 0);
}

void TvultarQuali::VarRemplitFin()
{
    // Rep2 points into this object's own lists, so it has to be set again when LibCourt changes.
    Rep2 = LibCourt ? &frepc : &FReponses;
}

// ---- copies -----------------------------------------------------------------

void TvultarQuali::AssignType(const TVultarQuestion* source)
{
    TVultarQuestion::AssignType(source);
    if (const auto* q = dynamic_cast<const TvultarQuali*>(source)) {
        LeNbRep = q->LeNbRep;
        NbrRep = q->NbrRep;
        Enrichie = q->Enrichie;
        rotation = q->rotation;
        classement = q->classement;
        Ordonne = q->Ordonne;
    }
}

void TvultarQuali::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    // A source of another type gives only the base part. Rep2 is left out because it points into
    // the source's own lists, and the codes in rep travel through AssignRep, which matches them by
    // label.
    if (const auto* q = dynamic_cast<const TvultarQuali*>(source)) {
        TypeQuestion = q->TypeQuestion;
        LeNbRep = q->LeNbRep;
        NbrRep = q->NbrRep;
        Enrichie = q->Enrichie;
        rotation = q->rotation;
        classement = q->classement;
        Ordonne = q->Ordonne;
        Typereal = q->Typereal;
        esteclate = q->esteclate;
        Autre = q->Autre;
        Sep = q->Sep;
        Force = q->Force;
    }
}
