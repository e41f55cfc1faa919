// The structure checks run before a document is saved with checks: labels,
// begin/end pairs of tables, image tables, sections and masked zones, their
// content, and the alignment of the answers of a table of choice questions.
#include "base/tlist2int.h"
#include "platform/tclassregistry.h"
#include "survey/document/classesdocument.h"
#include "survey/document/itableaulie.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tobjetdv.h"

namespace {

// Tells VerifContenu which content rules apply to the pairs it receives: the minimum size, the
// alignment of answers, the images-only rule or the ban on page breaks.
enum GenreVerif { VerifTableaux = 1, VerifTabImages = 2, VerifSections = 3, VerifMasquages = 4 };

bool EstClasseVerif(const TObjetDV* element, const char* classe)
{
    return InheritsFrom(element, QString::fromLatin1(classe));
}

bool EstSautDePageVerif(const TObjetDV* element)
{
    return EstClasseVerif(element, "TDVSautDePage");
}

// The number of elements a table shows, for the comparison of linked tables.
int NbElementsVisiblesVerif(TObjetDV* tableau)
{
    // An element that is no linkable table counts as 0, so a chain leading to one differs from any
    // first table that shows something.
    auto* lie = dynamic_cast<ITableauLie*>(tableau);
    if (!lie)
        return 0;
    QList<TObjetDV*> elements;
    lie->GetElementsVisibleHTML(elements, false);
    return static_cast<int>(elements.size());
}

} // namespace

// The handler is optional: without one the failure is still known from the false result of the
// check that called this.
void TLDVNode::DoOnErrorItem(const QString& LeMessage, int Item)
{
    if (OnErrorItem)
        OnErrorItem(LeMessage, Item, this);
}

// The begin/end logic shared by tables, image tables and masked zones: a
// begin while one is open or an end without begin fails on that element.
bool TLDVNode::VerifDebutFin(int i, TList2Int& Liste, bool& Ouvert, const QString& Debut, const QString& Fin,
                             const QString& ManqueFin, const QString& ManqueDebut)
{
    TObjetDV* element = GetObjetDV(i);
    const bool debut = InheritsFrom(element, Debut);
    if (!debut && !InheritsFrom(element, Fin))
        return true;
    Liste.Add(i, debut ? 1 : 2);
    // One comparison covers both faults: a begin (true) while a pair is open (true), and an end
    // (false) while none is open (false). Stopping there keeps a list that passes strictly
    // alternating begin, end, which VerifContenu needs to read it two by two.
    if (Ouvert == debut) {
        ErreurOnItem = i;
        DoOnErrorItem((debut ? ManqueFin : ManqueDebut).arg(i), i);
        return false;
    }
    Ouvert = debut;
    return true;
}

bool TLDVNode::VerifTableau(int i, TList2Int& Liste, bool& Ouvert)
{
    if (!VerifDebutFin(i, Liste, Ouvert, QStringLiteral("TDVDebTableau"), QStringLiteral("TDVFinTableau"),
                       SManqueFinTableau, SManqueDebutTableau))
        return false;
    TObjetDV* element = GetObjetDV(i);
    auto* lie = dynamic_cast<ITableauLie*>(element);
    // Only a begin that has a following table and is not itself linked to the preceding one goes
    // further, so a chain is compared from its first table.
    if (!EstClasseVerif(element, "TDVDebTableau") || !lie || !lie->LierAvec() || lie->LieAvecLeTabPrec())
        return true;
    const int attendu = NbElementsVisiblesVerif(element);
    for (TObjetDV* suivant = lie->LierAvec(); suivant;) {
        // The error is put on the later table, not on the first: if the first shows 5 elements and
        // the third 4, the index reported is the third's.
        if (NbElementsVisiblesVerif(suivant) != attendu) {
            const int index = IndexOfDVObjet(suivant);
            ErreurOnItem = index;
            DoOnErrorItem(STableauLieDifferent.arg(index), index);
            return false;
        }
        auto* chaine = dynamic_cast<ITableauLie*>(suivant);
        TObjetDV* prochain = chaine ? chaine->LierAvec() : nullptr;
        // A chain that comes back on itself is damage, not a longer chain.
        suivant = prochain == element ? nullptr : prochain;
    }
    return true;
}

bool TLDVNode::VerifTabImage(int i, TList2Int& Liste, bool& Ouvert)
{
    return VerifDebutFin(i, Liste, Ouvert, QStringLiteral("TDVDebTabImage"), QStringLiteral("TDVFinTabImage"),
                         SManqueFinTabImage, SManqueDebutTabImage);
}

bool TLDVNode::VerifMasquageZone(int i, TList2Int& Liste, bool& Ouvert)
{
    return VerifDebutFin(i, Liste, Ouvert, QStringLiteral("TDVMasqueZone"),
                         QStringLiteral("TDVFinMasqueZone"), SManqueFinMasquage, SManqueDebutMasquage);
}

// Records begins and ends as they come, with no open state and no error, unlike the three checks
// above; the parity test in VerifQuestionnaire reads the result.
void TLDVNode::NoteSection(int i, TList2Int& Liste)
{
    TObjetDV* element = GetObjetDV(i);
    if (EstClasseVerif(element, "TDVDebSection"))
        Liste.Add(i, 1);
    else if (EstClasseVerif(element, "TDVFinSection"))
        Liste.Add(i, 2);
}

bool TLDVNode::IsVerifTableauDeQuali() const
{
    return FOptionDoc->IsVerifTableauDeQuali;
}

// Works in two passes: the first checks labels and collects the begin and end indexes in four
// lists, the second checks what lies between them. The content pass relies on complete pairs, so
// it starts only once every list has an even count.
bool TLDVNode::VerifQuestionnaire()
{
    DoOnBeforeVerifQuestionnaire();
    TList2Int tableaux, tabImages, sections, masquages;
    bool tableauOuvert = false, tabImageOuvert = false, masquageOuvert = false;
    for (int i = 0; i < Count(); ++i) {
        TObjetDV* element = GetObjetDV(i);
        // The last entry of the document is exempt from the label test.
        if (i != Count() - 1 && InheritsFrom(element, QStringLiteral("TObjetDVBase")) &&
            element->GetLibelle().isEmpty()) {
            DoOnErrorItem(SLibelleQuestionVide, i);
            return false;
        }
        if (!VerifTableau(i, tableaux, tableauOuvert) || !VerifTabImage(i, tabImages, tabImageOuvert))
            return false;
        NoteSection(i, sections);
        if (!VerifMasquageZone(i, masquages, masquageOuvert))
            return false;
    }

    // An odd count means a begin or an end is left without its partner, as with begin, end, begin.
    // No single element can be blamed, so the error goes on the document's last entry.
    const std::pair<const TList2Int*, const QString*> ouvertes[] = {
        {&tableaux, &SManqueFinTableau},
        {&tabImages, &SManqueFinTabImage},
        {&sections, &SManqueFinSection},
        {&masquages, &SManqueFinMasquage},
    };
    for (const auto& [liste, message] : ouvertes)
        if (liste->Count() % 2 != 0) {
            DoOnErrorItem(message->arg(Count()), Count() - 1);
            return false;
        }

    // Tables come first because aligning their answers can add or remove entries, which makes the
    // indexes in the other three lists stale. VerifContenu raises this flag when that happens.
    FEntreesDecalees = false;
    if (!VerifContenu(tableaux, VerifTableaux))
        return false;
    if (FEntreesDecalees) {
        // The alignment moved entries: the other pairs are found again.
        tabImages.Clear();
        sections.Clear();
        masquages.Clear();
        tabImageOuvert = masquageOuvert = false;
        for (int i = 0; i < Count(); ++i) {
            // The results can be ignored: the same begins and ends passed in the first walk, and
            // the alignment changes only answers.
            VerifTabImage(i, tabImages, tabImageOuvert);
            NoteSection(i, sections);
            VerifMasquageZone(i, masquages, masquageOuvert);
        }
    }
    return VerifContenu(tabImages, VerifTabImages) && VerifContenu(sections, VerifSections) &&
           VerifContenu(masquages, VerifMasquages);
}

bool TLDVNode::VerifContenu(TList2Int& Liste, int Genre)
{
    bool resultat = true;
    for (int p = 0; p + 1 < Liste.Count(); p += 2) {
        const int debut = Liste.GetEntier1(p);
        const int fin = Liste.GetEntier1(p + 1);
        if (!IndexValide(debut) || !IndexValide(fin)) {
            resultat = false;
            break;
        }
        int elements = 0;
        // Both bounds are counted and answers are not, so 4 means at least two elements inside. A
        // begin at 10, a question at 11 with answers at 12 to 14 and an end at 15 make 3, which is
        // too few.
        for (int i = debut; i <= fin; ++i)
            if (!EstReponse(GetObjetDV(i)))
                ++elements;
        if (elements < 4 && Genre != VerifMasquages &&
            (Genre != VerifTableaux || FProprieteVerifQuestionnaire.VerifContTableauQuestion)) {
            DoOnErrorItem(SFinSurDebutTableau.arg(fin), fin);
            resultat = false;
            break;
        }
        if (Genre == VerifTableaux && IsVerifTableauDeQuali())
            if (const int decalage = AligneReponsesTableau(debut, fin); decalage != 0) {
                FEntreesDecalees = true;
                // Starts at p + 1 because this table's own end moves too. With a shift of 2, pairs
                // 4-20 and 25-40 become 4-22 and 27-42.
                for (int q = p + 1; q < Liste.Count(); ++q)
                    Liste.SetEntier1(q, Liste.GetEntier1(q) + decalage);
            }
        if (Genre == VerifTabImages) {
            // The break leaves only this inner loop, so the following image tables are still
            // examined after a failure.
            for (int i = debut + 1; i < fin; ++i) {
                TObjetDV* element = GetObjetDV(i);
                if (EstClasseVerif(element, "TDVImage"))
                    continue;
                DoOnErrorItem(EstSautDePageVerif(element) ? SSautDansTableauSection : SImageNonTrouvee, i);
                resultat = false;
                break;
            }
        }
        if (Genre == VerifSections || Genre == VerifMasquages) {
            for (int i = debut + 1; i < fin; ++i)
                if (EstSautDePageVerif(GetObjetDV(i))) {
                    DoOnErrorItem(Genre == VerifSections ? SSautDansTableauSection : SSautDansMasquage, i);
                    resultat = false;
                    break;
                }
            if (!resultat)
                break;
        }
    }
    SetModified(true);
    return resultat;
}

// Every other choice question of the table whose answer count differs from
// the first one's gets answers named like the first one's. The old answers go
// without notice and the new ones come in with one walk that moves stored
// indexes by the real change in entries and leaves question numbers alone.
int TLDVNode::AligneReponsesTableau(int Debut, int Fin)
{
    // The first entry after the begin is the model; if it is no choice question, nothing is
    // aligned and 0 is returned.
    const int premier = Debut + 1;
    TObjetDV* modele = GetObjetDV(premier);
    if (!EstQuali(modele))
        return 0;
    // The whole table is looked through before anything is changed: one element that is neither an
    // answer, a TDVInsertTexte nor a choice question cancels the alignment.
    for (int i = Debut + 1; i < Fin; ++i) {
        TObjetDV* element = GetObjetDV(i);
        if (EstReponse(element) || EstClasseVerif(element, "TDVInsertTexte"))
            continue;
        if (!EstQuali(element))
            return 0;
    }
    const int finAvant = Fin;
    QStringList noms;
    for (int k = 0; k < modele->Count(); ++k)
        noms.append(modele->Fils(k)->FieldName());
    for (int i = premier + 1; i < Fin; ++i) {
        TObjetDV* question = GetObjetDV(i);
        if (!EstQuali(question) || question->Count() == modele->Count())
            continue;
        // Must be read before the old answers are erased, since the shift is the new answer count
        // less the entries they took.
        const int avant = NbEntreesReponses(i);
        EffaceReponses(i);
        for (const QString& nom : noms)
            if (std::unique_ptr<TObjetDV> reponse =
                    ClassesObjetsDV().Create(QStringLiteral("TDVReponse"), this, nom))
                question->AddChild(std::move(reponse));
        // AddChild attaches the answers to the question only; each also needs its entry in the
        // document's list, directly after the question and in the same order. For a question at 8
        // they go to 9, 10 and so on.
        for (int k = 0; k < question->Count(); ++k)
            InsereEntree(i + 1 + k, EntreeReponse(question->Fils(k), i));
        MajPereLNodeDecale(question, i, TTMajQuestionnaire::ttmRegisterChilds, true,
                           question->Count() - avant);
        // The loop bound follows the table's end, then i skips the new answers. Going from 3
        // answers to 5 moves an end at 20 to 22.
        Fin += question->Count() - avant;
        i += question->Count();
    }
    // Fin is a copy, so the caller learns the total shift from this result alone, negative when
    // entries were lost, and corrects its own indexes with it.
    return Fin - finAvant;
}
