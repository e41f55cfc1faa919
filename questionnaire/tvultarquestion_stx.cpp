// Syntax items of a question: look-ups, attachment and copies.
#include "questionnaire/tvultarquestion.h"

#include "questionnaire/iquestionowner.h"
#include "questionnaire/stxlecteur.h"
#include "questionnaire/tstxaffcond.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxcorrige.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxexe.h"
#include "questionnaire/tstxformule.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestion.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tstxrepcond.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tstxtexte.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tstxvideo.h"

namespace {
// Returns the first item, in list order, that is a T or derives from it, and null when there is
// none. The order of LiStx therefore decides between several items of one kind.
template <class T> T* Premier(const TObjectList<TStx>& liste)
{
    for (const auto& stx : liste)
        if (auto* t = dynamic_cast<T*>(stx.get()))
            return t;
    return nullptr;
}

// As Premier, but the item must also be attached to answer `j`. The type test comes first, so
// NumReponse is read only through a valid pointer.
template <class T> T* PremierDe(const TObjectList<TStx>& liste, qint32 j)
{
    for (const auto& stx : liste)
        if (auto* t = dynamic_cast<T*>(stx.get()); t && t->NumReponse == j)
            return t;
    return nullptr;
}

// The kinds a question copy carries over; other kinds belong to the
// questionnaire or are rebuilt from the syntax text.
bool Copiable(const TStx& stx)
{
    // A new kind has to be added here, unless it derives from one already listed; otherwise
    // AssignStx leaves it out without any message.
    return dynamic_cast<const TStxBitmap*>(&stx) || dynamic_cast<const TStxVideo*>(&stx) ||
           dynamic_cast<const TStxSon*>(&stx) || dynamic_cast<const TStxQuestion*>(&stx) ||
           dynamic_cast<const TStxFormule*>(&stx) || dynamic_cast<const TStxExe*>(&stx) ||
           dynamic_cast<const TStxTexte*>(&stx) || dynamic_cast<const TStxQuali*>(&stx) ||
           dynamic_cast<const TStxQuanti*>(&stx) || dynamic_cast<const TStxQTexte*>(&stx) ||
           dynamic_cast<const TStxHeure*>(&stx) || dynamic_cast<const TStxDate*>(&stx) ||
           dynamic_cast<const TStxCorrige*>(&stx) || dynamic_cast<const TStxConditionnel*>(&stx) ||
           dynamic_cast<const TStxAffCond*>(&stx) || dynamic_cast<const TStxRepCond*>(&stx) ||
           dynamic_cast<const TStxSSQuest*>(&stx) || dynamic_cast<const TStxTransition*>(&stx);
}
} // namespace

// This and the other look-ups return pointers to items that LiStx owns. They must not be deleted
// or kept across ViderStx, AssignStx or a replacement in AjouteStx. Null means the question has no
// such item.
TStxQuestionP* TVultarQuestion::VoirQuestion() const
{
    return Premier<TStxQuestionP>(LiStx);
}
TStxQuali* TVultarQuestion::VoirQuali() const
{
    return Premier<TStxQuali>(LiStx);
}
TStxQuanti* TVultarQuestion::VoirQuanti() const
{
    return Premier<TStxQuanti>(LiStx);
}
TStxQTexte* TVultarQuestion::VoirQTexte() const
{
    return Premier<TStxQTexte>(LiStx);
}
TStxDate* TVultarQuestion::VoirDate() const
{
    return Premier<TStxDate>(LiStx);
}
TStxHeure* TVultarQuestion::VoirHeure() const
{
    return Premier<TStxHeure>(LiStx);
}
TStxConditionnel* TVultarQuestion::VoirConditionnel() const
{
    return Premier<TStxConditionnel>(LiStx);
}
TStxCorrige* TVultarQuestion::VoirCorrige() const
{
    return Premier<TStxCorrige>(LiStx);
}
TStxSSQuest* TVultarQuestion::VoirSsQuest() const
{
    return Premier<TStxSSQuest>(LiStx);
}
TStxTransition* TVultarQuestion::VoirTransition() const
{
    return Premier<TStxTransition>(LiStx);
}

// Takes the last calculation and not the first, unlike the other look-ups: with items A then B, B
// is returned.
TStxCalcule* TVultarQuestion::VoirCalcul() const
{
    TStxCalcule* dernier = nullptr;
    for (const auto& stx : LiStx)
        if (auto* t = dynamic_cast<TStxCalcule*>(stx.get()))
            dernier = t;
    return dernier;
}

// From here the look-ups go by answer number, the NumReponse that AjouteStx stamps on each item.
TStxTexte* TVultarQuestion::VoirTexte(qint32 j) const
{
    return PremierDe<TStxTexte>(LiStx, j);
}
TStxAffCond* TVultarQuestion::VoirAffCond(qint32 j) const
{
    return PremierDe<TStxAffCond>(LiStx, j);
}
TStxBitmap* TVultarQuestion::VoirImage(qint32 j) const
{
    return PremierDe<TStxBitmap>(LiStx, j);
}
TStxVideo* TVultarQuestion::VoirVideo(qint32 j) const
{
    return PremierDe<TStxVideo>(LiStx, j);
}
TStxSon* TVultarQuestion::VoirSon(qint32 j) const
{
    return PremierDe<TStxSon>(LiStx, j);
}
TStxExe* TVultarQuestion::VoirExecutable(qint32 j) const
{
    return PremierDe<TStxExe>(LiStx, j);
}
TStxQuestion* TVultarQuestion::VoirQuestionnaire(qint32 j) const
{
    return PremierDe<TStxQuestion>(LiStx, j);
}

// Takes ownership of the item and attaches it to answer `j`, overwriting any number it carried. A
// null item is ignored before the owner is told anything.
void TVultarQuestion::AjouteStx(qint32 j, std::unique_ptr<TStx> Stx)
{
    if (!Stx)
        return;
    Stx->NumReponse = j;
    // The owner is notified at every change of LiStx made in AjouteStx, ViderStx and AssignStx; a
    // new method that alters the list should do the same.
    if (FOwner != nullptr)
        FOwner->ReglesRouteChangees();
    if (dynamic_cast<TStxQuestionP*>(Stx.get())) {
        // Replace every entry-settings item of that answer by this one.
        int place = -1;
        // Going backwards keeps the indexes still to be visited valid after a deletion. It also
        // leaves `place` at the lowest match: with matches at 1 and 3, item 3 goes, then 1, and
        // the new item is inserted at 1.
        for (int i = LiStx.Count() - 1; i >= 0; --i)
            if (dynamic_cast<TStxQuestionP*>(LiStx.Items(i)) && LiStx.Items(i)->NumReponse == j) {
                LiStx.Delete(i);
                place = i;
            }
        // Reusing the old place keeps the order that Premier depends on. With no earlier match the
        // item is appended like any other kind.
        if (place >= 0) {
            LiStx.Insert(place, std::move(Stx));
            return;
        }
    }
    LiStx.Add(std::move(Stx));
}

// Both loaders call this, so items attached to the previous definition do not remain beside the
// new one. It destroys them, and pointers from the look-ups become invalid.
void TVultarQuestion::ViderStx()
{
    if (FOwner != nullptr)
        FOwner->ReglesRouteChangees();
    LiStx.Clear();
}

// Replaces the items by copies of those Copiable accepts. The source must be another question,
// because this list is emptied before the source is read.
void TVultarQuestion::AssignStx(const TVultarQuestion* source)
{
    if (FOwner != nullptr)
        FOwner->ReglesRouteChangees();
    LiStx.Clear();
    for (const auto& stx : source->LiStx) {
        if (!Copiable(*stx))
            continue;
        // The copy is created from the class name, so it has the item's real type. A name the
        // factory does not know gives null and the item is skipped.
        std::unique_ptr<TStx> copie = StxLecteur::CreerStxParNom(stx->ClassName());
        if (!copie)
            continue;
        copie->NumReponse = stx->NumReponse;
        copie->Assign(*stx);
        // Added directly and not through AjouteStx, as the owner has already been notified once
        // and the number is already set.
        LiStx.Add(std::move(copie));
    }
}
