/*
 * Stores, compares and copies the question style templates and the list that holds them. A
 * template's record is a sub-block of untagged fields, known only by their position, so reading
 * and writing must keep the same order. The look is handled apart from the name: copying a
 * template brings over its look, and the list then names the copy. Loading a list adds a template
 * only once its record has been read without an Exception.
 */
#include "entry/options/tvul_modelequest.h"

#include "base/fontfunctions.h"
#include "base/policesegales.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

TVUL_ModeleQuest::TVUL_ModeleQuest()
{
    Init();
}

void TVUL_ModeleQuest::Init()
{
    TObjectWithStream::Init();
    Nom.clear();
    NomOrigine.clear();
    isTemporaire = false;
    CoulFondQuest = clWhite;
    CoulFondRep = clWhite;
    CoulFQuestStyle = TBrushStyle::bsSolid;
    CoulFRepStyle = TBrushStyle::bsSolid;
    PoliceQuestion = TFont();
    PoliceReponse = TFont();
    PoliceColonne = TFont();
    StyleContour = 0;
    CoulContour = clBlack;
}

namespace {
TBrushStyle ModeleQuestStyleBrosse(qint32 Ordinal)
{
    // An ordinal outside the enumeration (damaged record) gives a plain fill.
    if (Ordinal < 0 || Ordinal > static_cast<qint32>(TBrushStyle::bsDiagCross))
        return TBrushStyle::bsSolid;
    return static_cast<TBrushStyle>(Ordinal);
}

void ModeleQuestLitPolice(TStream& Flx, TFont& Police)
{
    QString Texte;
    StreamReadAnsiStr(Flx, Texte);
    TexteVersPolice(Police, Texte);
}
} // namespace

void TVUL_ModeleQuest::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    // The fields are read from a separate copy of the sub-block, so a short record runs out here
    // instead of running on into the data that follows in block, and extra bytes after the last
    // known field are ignored.
    TMemoryStream Sub;
    ReadSubBlockMaybeCut(block, Sub);
    // With an empty sub-block every field keeps its present value, the column font included: the
    // fallback to the answer font below is not reached.
    if (Sub.Size() == 0)
        return;
    Sub.SetPosition(0);
    if (!Sub.AtEnd())
        StreamReadAnsiStr(Sub, Nom);
    if (!Sub.AtEnd())
        CoulFondRep = StreamReadInt32(Sub);
    if (!Sub.AtEnd())
        CoulFondQuest = StreamReadInt32(Sub);
    if (!Sub.AtEnd())
        ModeleQuestLitPolice(Sub, PoliceQuestion);
    if (!Sub.AtEnd())
        ModeleQuestLitPolice(Sub, PoliceReponse);
    if (!Sub.AtEnd())
        StyleContour = StreamReadInt32(Sub);
    if (!Sub.AtEnd())
        CoulContour = StreamReadInt32(Sub);
    if (!Sub.AtEnd())
        CoulFRepStyle = ModeleQuestStyleBrosse(StreamReadInt32(Sub));
    if (!Sub.AtEnd())
        CoulFQuestStyle = ModeleQuestStyleBrosse(StreamReadInt32(Sub));
    if (!Sub.AtEnd())
        ModeleQuestLitPolice(Sub, PoliceColonne);
    else
        PoliceColonne.Assign(PoliceReponse);
}

// LoadStream depends on this order, which is not uniform: the answer colour and brush style come
// before those of the question, but the question font comes before the answer font. A new field
// can only go at the end, or existing records would be misread. NomOrigine and isTemporaire are
// not stored.
void TVUL_ModeleQuest::SaveStream(TStream& block)
{
    TMemoryStream Sub;
    StreamWriteAnsiStr(Sub, Nom);
    StreamWriteInt32(Sub, CoulFondRep);
    StreamWriteInt32(Sub, CoulFondQuest);
    StreamWriteAnsiStr(Sub, PoliceVersTexte(PoliceQuestion));
    StreamWriteAnsiStr(Sub, PoliceVersTexte(PoliceReponse));
    StreamWriteInt32(Sub, StyleContour);
    StreamWriteInt32(Sub, CoulContour);
    StreamWriteInt32(Sub, static_cast<qint32>(CoulFRepStyle));
    StreamWriteInt32(Sub, static_cast<qint32>(CoulFQuestStyle));
    StreamWriteAnsiStr(Sub, PoliceVersTexte(PoliceColonne));
    WriteSubBlock(block, Sub);
}

void TVUL_ModeleQuest::Assign(const TVUL_ModeleQuest* Src)
{
    if (!Src || Src == this)
        return;
    CoulFondQuest = Src->CoulFondQuest;
    CoulFondRep = Src->CoulFondRep;
    StyleContour = Src->StyleContour;
    CoulContour = Src->CoulContour;
    PoliceQuestion.Assign(Src->PoliceQuestion);
    PoliceReponse.Assign(Src->PoliceReponse);
    PoliceColonne.Assign(Src->PoliceColonne);
    CoulFQuestStyle = Src->CoulFQuestStyle;
    CoulFRepStyle = Src->CoulFRepStyle;
    NomOrigine = Src->NomOrigine;
}

bool TVUL_ModeleQuest::Identique(const TVUL_ModeleQuest& Modele) const
{
    return CoulFondQuest == Modele.CoulFondQuest && CoulFondRep == Modele.CoulFondRep &&
           StyleContour == Modele.StyleContour && CoulContour == Modele.CoulContour &&
           CoulFQuestStyle == Modele.CoulFQuestStyle && CoulFRepStyle == Modele.CoulFRepStyle &&
           PolicesEgales(PoliceQuestion, Modele.PoliceQuestion) &&
           PolicesEgales(PoliceReponse, Modele.PoliceReponse) &&
           PolicesEgales(PoliceColonne, Modele.PoliceColonne);
}

// Adds the marks without looking for existing ones: "Titre" gives "@Titre@", and a second call
// gives "@@Titre@@".
QString TVUL_ModeleQuest::NomToNomTemp(const QString& Chaine)
{
    return QLatin1Char('@') + Chaine + QLatin1Char('@');
}

// Removes one pair of marks at most, so "@Titre@" gives "Titre" and "@@" gives an empty name; a
// name marked at one end only comes back unchanged.
QString TVUL_ModeleQuest::NomTmpToNom(const QString& Chaine)
{
    // A lone "@" is both the first and the last character; it is not a
    // temporary name.
    if (Chaine.size() >= 2 && Chaine.startsWith(QLatin1Char('@')) && Chaine.endsWith(QLatin1Char('@')))
        return Chaine.mid(1, Chaine.size() - 2);
    return Chaine;
}

void TListModeleQuest::LoadItem(TStream& flx)
{
    // The template belongs to this pointer until Add takes it, so a failed read frees the partly
    // filled object. The templates after a dropped one then take lower indexes than their place in
    // the file.
    auto Modele = std::make_unique<TVUL_ModeleQuest>();
    try {
        Modele->LoadFromStream(flx);
    } catch (const Exception&) {
        return;
    }
    Add(std::move(Modele));
}

void TListModeleQuest::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

int TListModeleQuest::IndexOfNom(const QString& Nom) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Nom.compare(Nom, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TListModeleQuest::AddCopie(const TVUL_ModeleQuest* Value, const QString& Nom)
{
    if (!Value)
        return -1;
    auto Copie = std::make_unique<TVUL_ModeleQuest>();
    Copie->Assign(Value);
    // Assign leaves the name alone, so it is set here. Nothing checks whether the list already has
    // that name; with duplicates, IndexOfNom finds the earliest.
    Copie->Nom = Nom.isEmpty() ? Value->Nom : Nom;
    return Add(std::move(Copie));
}

void TListModeleQuest::AssignModeles(const TListModeleQuest& Source)
{
    // Without this test, Clear would empty the source before anything was copied.
    if (&Source == this)
        return;
    Clear();
    // The empty name makes each copy keep its own. Copies are new objects, so isTemporaire is
    // false in them whatever the source holds, and NomFichier of this list is left as it was.
    for (int i = 0; i < Source.Count(); ++i)
        AddCopie(Source.Items(i), QString());
}
