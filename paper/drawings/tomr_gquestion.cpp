/*
 * Draws a closed question as two children, a title text and a group of answers, and turns it into
 * reader lines. Init goes through InitQuestion, which calls LitParametres to fill the fields from
 * a list of strings and then ConstruitFils to make the children from those fields. Title and group
 * are found by position, first and second, so that order must hold. Changes of text, default,
 * offset or survey element are passed on to these children, while a width change alters the fields
 * and rebuilds. Before giving reader lines, the printed labels are compared with the question's
 * present answers.
 */
#include "paper/drawings/tomr_gquestion.h"

#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrquali.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/tpropappliomr.h"
#include "platform/exception.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/tdvquali.h"

namespace {

QString QuestionDrapeau(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// A null font leaves the four strings as they were, so the caller's earlier values stay in force.
// Style and colour are written as integers in text form.
void QuestionPolice(const TFont* f, QString& p1, QString& p2, QString& p3, QString& p4)
{
    if (f == nullptr)
        return;
    p1 = f->Name();
    p2 = QString::number(f->Size());
    p3 = QString::number(f->Style().toInt());
    p4 = QString::number(qint32(f->Color()));
}

} // namespace

void TOMR_GQuestion::Init(TCustomPage* Page, const QStringList& Chaines)
{
    InitQuestion(Page, Chaines, [&] {
        LitParametres(Chaines);
        ConstruitFils();
    });
}

// The strings are read by position with a running index, so each read must stay in this order,
// including those whose value is not used later. Strings missing at the end of the list give the
// defaults.
void TOMR_GQuestion::LitParametres(const QStringList& C)
{
    qsizetype i = 0;
    LargMax = EntierOuDefaut(C, i++, 0);
    Libelle = ChaineOuDefaut(C, i++, QString());
    // The number of answers decides where the later strings are: with NbRep = 3 the labels are at
    // 3, 4 and 5 and NbCol at 6. A count of -1 reads no label.
    NbRep = EntierOuDefaut(C, i++, 0);
    ListeRep.clear();
    for (qint32 k = 0; k < NbRep; ++k)
        ListeRep.append(ChaineOuDefaut(C, i++, QString()));
    NbCol = EntierOuDefaut(C, i++, 1);
    AlignRep = EntierOuDefaut(C, i++, 1);
    // The string counts dispositions from 1 and the enum from 0, hence the -1 here and the +1 in
    // DonneParametresInit. A value outside the enum's tested range gives drDroite.
    const qint32 dispo = EntierOuDefaut(C, i++, qint32(TDisposRep::drDroite) + 1) - 1;
    DispositionRep =
        dispo >= 0 && dispo <= qint32(TDisposRep::drDessous) ? TDisposRep(dispo) : TDisposRep::drDroite;
    ForcerLargeur = DrapeauOuDefaut(C, i++, false);
    QPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    QPol2 = ChaineOuDefaut(C, i++, QStringLiteral("10"));
    QPol3 = ChaineOuDefaut(C, i++, QStringLiteral("1"));
    QPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    RPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(C, i++, QStringLiteral("10"));
    RPol3 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    RPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    // Skips the four places that DonneParametresInit fills with empty strings, so that NbRepMax is
    // read from the right one.
    i += 4;
    NbRepMax = EntierOuDefaut(C, i++, 1);
    Ordonnee = DrapeauOuDefaut(C, i++, false);
    CPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    CPol2 = ChaineOuDefaut(C, i++, QStringLiteral("8"));
    CPol3 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    CPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    Defaut = ChaineOuDefaut(C, i++, QString());
    ListeRepondues.clear();
    for (qint32 k = 0; k < NbRep; ++k)
        ListeRepondues.append(ChaineOuDefaut(C, i++, QStringLiteral("0")));
    SensColGaucheDroite = DrapeauOuDefaut(C, i++, true);
    const qint32 pos = EntierOuDefaut(C, i++, 0);
    PositionLibelle = pos >= 0 && pos <= 3 ? TOMR_PositionLibelle(pos) : TOMR_PositionLibelle::plHaut;
    // A count of -1 excludes the ordered form, whatever its flag said.
    if (NbRep == -1)
        Ordonnee = false;
    Enrichissable = DrapeauOuDefaut(C, i++, false);
    TextEnrichi = ChaineOuDefaut(C, i++, QString());
    AfficherTypeQuestion = DrapeauOuDefaut(C, i++, false);
    // The text is in the list only when its flag is set. Reading it without that test would shift
    // the strings that follow.
    if (AfficherTypeQuestion)
        TexteTypeQuestion = ChaineOuDefaut(C, i++, QString());
    AfficherCorrection = DrapeauOuDefaut(C, i++, false);
    if (AfficherCorrection)
        TexteCorrige = ChaineOuDefaut(C, i++, QString());
    // The flag has done its work, which was to tell whether a text had to be read. The text is
    // kept but the display is turned off; the automatic filling flag below is treated the same
    // way.
    AfficherCorrection = false;
    AfficherRemplissageAuto = DrapeauOuDefaut(C, i++, false);
    if (AfficherRemplissageAuto) {
        TexteFichier = ChaineOuDefaut(C, i++, QString());
        TexteChpIndex = ChaineOuDefaut(C, i++, QString());
        TexteQIndex = ChaineOuDefaut(C, i++, QString());
    }
    AfficherRemplissageAuto = false;
    AfficherBranchements = DrapeauOuDefaut(C, i++, false);
    // When the string is missing, the default is the present value, so an earlier text survives a
    // shorter list.
    TexteAvant = ChaineOuDefaut(C, i++, TexteAvant);
    TexteApres = ChaineOuDefaut(C, i++, TexteApres);
    // The last value may be absent, which sets -1, but if present it must be an integer: text such
    // as "abc" throws instead of turning into a default.
    if (i < C.size()) {
        bool ok = false;
        const qint32 v = C.at(i).toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' n'est pas une valeur entière valide").arg(C.at(i)));
        SetLargeurObjGauche(v);
    } else {
        SetLargeurObjGauche(-1);
    }
}

// Makes the title, then the answer group, and places the group under the title. The order of the
// two AddFils calls matters because Titre() and Groupe() look at children 0 and 1.
void TOMR_GQuestion::ConstruitFils()
{
    TCustomPage* page = FParent;
    std::unique_ptr<TOMR_GTexte> titre;
    // An empty label still gets a text object, so the group remains the second child.
    if (Libelle.isEmpty()) {
        titre = CreeOMR<TOMR_GTexte>(page, {QString()});
    } else {
        const bool lateral = PositionLibelle == TOMR_PositionLibelle::plGauche ||
                             PositionLibelle == TOMR_PositionLibelle::plDroite;
        // A label beside the answers keeps its own width during a forced rebuild, the one
        // AjusteLargeur stored; otherwise the limit of the whole question applies.
        const qint32 largeur = ForcerLargeur && lateral ? LargMaxLibelle : LargMax;
        titre = CreeOMR<TOMR_GTexte>(page, {Libelle, QString::number(largeur), QPol1, QPol2, QPol3, QPol4,
                                            QuestionDrapeau(ForcerLargeur)});
    }
    TOMR_GTexte* t = titre.get();
    AddFils(titre.release());

    // LargMaxGrRep serves only while LargMax is 0. With a LargMax of 9000 the group gets 4500 when
    // the label is on the left and 9000 for the other positions.
    qint32 largeurGroupe = LargMaxGrRep;
    if (PositionLibelle == TOMR_PositionLibelle::plGauche && LargMax != 0)
        largeurGroupe = LargMax / 2;
    else if (LargMax != 0)
        largeurGroupe = LargMax;
    QStringList g;
    // This list is positional too and must follow the order the group reads. DispositionRep goes
    // out counted from 0, unlike in DonneParametresInit. The qMax keeps a count of -1 from
    // reaching mid(), where a length of -1 means the whole list.
    g << QString::number(NbRep) << ListeRep << QString::number(NbCol) << QString::number(AlignRep)
      << QString::number(qint32(DispositionRep)) << QuestionDrapeau(ForcerLargeur) << RPol1 << RPol2 << RPol3
      << RPol4 << QString::number(largeurGroupe) << QuestionDrapeau(Ordonnee) << QString::number(NbRepMax)
      << CPol1 << CPol2 << CPol3 << CPol4 << Defaut << ListeRepondues.mid(0, qMax(0, NbRep))
      << QuestionDrapeau(SensColGaucheDroite) << QuestionDrapeau(Enrichissable) << TextEnrichi;
    if (AfficherTypeQuestion)
        g << QStringLiteral("1") << TexteTypeQuestion;
    else
        g << QStringLiteral("0");
    g << QStringLiteral("0") << QStringLiteral("0");
    AfficherCorrection = false;
    AfficherRemplissageAuto = false;
    auto groupe = std::make_unique<TOMR_GGroupeReponse>();
    groupe->InitObjets();
    // The element is set before CallInit so that it is already there while the group builds
    // itself.
    groupe->SetObjSaisie(ObjSaisie());
    groupe->CallInit(page, g);
    groupe->FinCreation();
    // AddFils receives the released pointer, so a plain one is kept for the placing below.
    TOMR_GGroupeReponse* gr = groupe.get();
    AddFils(groupe.release());
    if (ObjSaisie() != nullptr)
        gr->SetObjSaisie(ObjSaisie());

    t->SetHaut(PremiereLignePage(page));
    t->SetGauche(PremiereColonnePage(page));
    gr->SetGauche(t->Gauche());
    // The title's bottom is turned into a row position, then moved down by whole rows until it no
    // longer overlaps the title: a bottom of 1000 converted to 900 with rows of 400 gives 1300.
    // Without a page the loop does not run, as the two values are equal.
    qint32 haut = page != nullptr ? page->HautPDGToHautAUR(t->Bas()) : t->Bas();
    while (haut < t->Bas())
        haut += IncYPage(page);
    gr->SetHaut(haut);
    SetQuestionMere(this);
}

// Writes the strings in the order LitParametres reads them, up to the column font. The four empty
// strings hold the places that it skips.
void TOMR_GQuestion::DonneParametresInit(QStringList& Liste) const
{
    TOMR_GQuestDeBase::DonneParametresInit(Liste);
    Liste << QString::number(LargMax) << Libelle << QString::number(NbRep) << ListeRep
          << QString::number(NbCol) << QString::number(AlignRep)
          << QString::number(qint32(DispositionRep) + 1) << QuestionDrapeau(ForcerLargeur) << QPol1 << QPol2
          << QPol3 << QPol4 << RPol1 << RPol2 << RPol3 << RPol4 << QString() << QString() << QString()
          << QString() << QString::number(NbRepMax) << QuestionDrapeau(Ordonnee) << CPol1 << CPol2 << CPol3
          << CPol4;
}

void TOMR_GQuestion::Sauvegarde(TStream& S)
{
    TOMR_GQuestDeBase::Sauvegarde(S);
    StreamWriteInt32(S, LargMax);
    StreamWriteBool(S, ForcerLargeur);
}

// Reads in the order Sauvegarde writes. The size tests let a stream that stops after the base's
// data, or after LargMax, load with the remaining fields unchanged.
void TOMR_GQuestion::Chargement(TStream& S)
{
    TOMR_GQuestDeBase::Chargement(S);
    if (S.Remaining() >= 4)
        LargMax = StreamReadInt32(S);
    if (S.Remaining() >= 1)
        ForcerLargeur = StreamReadBool(S);
    // The children read back know their answers through the element again.
    if (ObjSaisie() != nullptr)
        SetObjSaisie(ObjSaisie());
}

void TOMR_GQuestion::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GQuestDeBase::Paint(PPP, Cv, PlusX, PlusY);
    // A question that is not shown keeps its refresh request for a later paint.
    if (FVisible || AfficherInvisiblePage(FParent))
        FMustRefresh = false;
}

TOMR_GTexte* TOMR_GQuestion::Titre() const
{
    return TitreEnTete();
}

// Gives null when there is no second child or it is of another type, so callers have to test the
// result.
TOMR_GGroupeReponse* TOMR_GQuestion::Groupe() const
{
    return FFils.size() < 2 ? nullptr : dynamic_cast<TOMR_GGroupeReponse*>(FFils.at(1));
}

QString TOMR_GQuestion::TheText() const
{
    const TOMR_GTexte* t = Titre();
    return t != nullptr ? t->Texte() : QString();
}

void TOMR_GQuestion::SetTheText(const QString& Value)
{
    if (TOMR_GTexte* t = Titre())
        t->SetTexte(Value);
    TOMR_GQuestDeBase::SetTheText(Value);
}

void TOMR_GQuestion::SetDecalQuest(qint32 Value)
{
    TOMR_GQuestDeBase::SetDecalQuest(Value);
    if (TOMR_GTexte* t = Titre())
        t->SetDecalage(Value);
}

void TOMR_GQuestion::SetDecalRep(qint32 Value)
{
    TOMR_GQuestDeBase::SetDecalRep(Value);
    if (TOMR_GGroupeReponse* g = Groupe())
        g->SetDecalRep(Value);
}

void TOMR_GQuestion::SetColorBackGround(TColor Value)
{
    TOMR_GQuestDeBase::SetColorBackGround(Value);
    FMustRefresh = true;
}

// Children get the same element as the question. Chargement calls this with the current element to
// link the children it has just read.
void TOMR_GQuestion::SetObjSaisie(TObject* Value)
{
    TOMR_GQuestDeBase::SetObjSaisie(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetObjSaisie(Value);
}

void TOMR_GQuestion::MajRepondu(qint32 NumRep, bool Repondu)
{
    if (TOMR_GGroupeReponse* g = Groupe())
        g->MajRepondu(NumRep, Repondu);
}

void TOMR_GQuestion::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GQuestDeBase::MajValeurDefaut(NewValue);
    // Defaut is kept as well as passed on, because ConstruitFils hands it to a new group on the
    // next rebuild.
    Defaut = NewValue;
    if (TOMR_GGroupeReponse* g = Groupe())
        g->MajValeurDefaut(NewValue);
}

// The first string is the title and the rest go to the group in order. An empty list changes
// neither.
void TOMR_GQuestion::Traduire(const QStringList& tsl)
{
    TOMR_GQuestDeBase::Traduire(tsl);
    if (tsl.isEmpty())
        return;
    if (TOMR_GTexte* t = Titre())
        t->SetTexte(tsl.first());
    if (TOMR_GGroupeReponse* g = Groupe())
        g->Traduire(tsl.mid(1));
}

// Unlike the base version, this changes the frame alone: neither title nor group is moved or
// resized, and a height too small for both plus the inner margin is refused.
bool TOMR_GQuestion::ModHeightMEP(qint32 NewHeight)
{
    const TOMR_GTexte* t = Titre();
    const TOMR_GGroupeReponse* g = Groupe();
    if (t == nullptr || g == nullptr || NewHeight < t->Height() + g->Height() + FMargeInterieur)
        return false;
    SetHeight(NewHeight);
    return true;
}

// Refreshes the fields from the survey question; the children follow at the next ConstruitFils. If
// the element is not a TDVQuali, the fields set here keep their values.
void TOMR_GQuestion::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GQuestDeBase::RecupPropFromPereOuObjSaisie(Sender);
    auto* quali = dynamic_cast<TDVQuali*>(ObjSaisie());
    if (quali == nullptr)
        return;
    auto* p = dynamic_cast<TPropAppliOMRQuali*>(quali->PropAppliOMR());
    Libelle = quali->Libelle();
    // The element's last child is not taken as an answer: five children give NbRep = 4, and an
    // element without children gives 0 rather than -1.
    NbRep = qMax(0, quali->Count() - 1);
    ListeRep.clear();
    ListeRepondues.clear();
    for (qint32 i = 0; i < NbRep; ++i) {
        ListeRep.append(quali->Fils(i)->Libelle());
        const auto* r = dynamic_cast<const TDVReponse*>(quali->Fils(i));
        ListeRepondues.append(r != nullptr && r->Repondu() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    AlignRep = quali->Horizontal() ? 0 : 1;
    QuestionPolice(quali->Font.get(), QPol1, QPol2, QPol3, QPol4);
    // As many marks as data entry takes answers, whatever count the
    // question keeps.
    NbRepMax = quali->NbReponsesQuali();
    // Without these properties, the columns, disposition, answer fonts, order and default stay as
    // they were.
    if (p != nullptr) {
        NbCol = p->NombreDeColonnes();
        // The property counts from 1 like the init strings; a value outside 1 to 4 gives drDroite.
        const qint32 d = p->DispositionReponses() - 1;
        DispositionRep = d >= 0 && d <= 3 ? TDisposRep(d) : TDisposRep::drDroite;
        QuestionPolice(&p->PoliceReponses(), RPol1, RPol2, RPol3, RPol4);
        QuestionPolice(&p->PoliceColonnes(), CPol1, CPol2, CPol3, CPol4);
        Ordonnee = p->Ordonnee();
        Defaut = p->Defaut();
        SensColGaucheDroite = p->SensColGaucheDroite();
        PositionLibelle = p->PositionLibelle();
    }
}

// Chooses what a click selects from the point and the current selection, so that repeated clicks
// on one spot move between levels. On an answer, successive clicks give the answer, its group, the
// question, then the answer again.
TCustomOMR* TOMR_GQuestion::Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel)
{
    auto contient = [X, Y](const TCustomOMR* d) { return SousLePoint(d, X, Y); };
    TOMR_GGroupeReponse* g = Groupe();
    TOMR_GTexte* t = Titre();
    TCustomOMR* sous = nullptr;
    // The first child of the group under the point wins, so child order settles overlaps.
    if (g != nullptr)
        for (qint32 i = 0; i < g->FilsCount(); ++i)
            if (contient(g->GetFils(i))) {
                sous = g->GetFils(i);
                break;
            }
    // Returns the title or the question itself; despite its name it does not return the group.
    auto titreOuGroupeOuMoi = [&]() -> TCustomOMR* {
        if (t != nullptr && contient(t))
            return t;
        return this;
    };
    if (EstSel(Sel)) {
        if (dynamic_cast<TOMR_GReponse*>(Sel) != nullptr) {
            // With an answer selected, a click on another one goes straight to it, and a second
            // click on the same one climbs to the group. Off the answers, title, group and
            // question are tried in that order.
            if (sous != nullptr)
                return sous == Sel ? static_cast<TCustomOMR*>(g) : sous;
            if (t != nullptr && contient(t))
                return t;
            if (g != nullptr && contient(g))
                return g;
            return this;
        }
        if (dynamic_cast<TOMR_GTexte*>(Sel) != nullptr)
            return sous != nullptr ? sous : this;
        // Reached when something other than an answer or a text is selected, such as the group:
        // the next step up is the question.
        if (Sel != this)
            return this;
        return sous != nullptr ? sous : titreOuGroupeOuMoi();
    }
    return sous != nullptr ? sous : titreOuGroupeOuMoi();
}

namespace {

// Why the boxes of a closed question's drawing no longer read the answers
// printed beside them: box k is read as the question's answer k, so an
// answer removed, moved or renamed since the layout would be stored under
// a neighbour's label, or under none. Answers added after the last box are
// not on the sheet and change no box's reading. A question emptied is
// judged with the questions that have nothing read.
QString CasesHorsReponses(const TOMR_GGroupeReponse& Groupe, const TCustomOMR& Dessin)
{
    auto* question = dynamic_cast<TDVQuali*>(Dessin.ObjSaisie());
    auto* jeu = question != nullptr ? dynamic_cast<TPropAppliOMRQuali*>(question->PropAppliOMR()) : nullptr;
    // An empty result means no objection. A drawing without a closed question or its properties,
    // or a question with no answers, is not judged here.
    if (jeu == nullptr || question->NbReponsesReelles() == 0)
        return QString();
    const QStringList maintenant = jeu->GetReponsesTraduites(false);
    const QList<TOMR_GReponse*> reponses = Groupe.Reponses();
    for (qsizetype k = 0; k < reponses.size(); ++k) {
        const TOMR_GTexte* t = reponses.at(k)->LeTexte();
        // An answer without a box or a text cannot be compared, but k still advances, so the later
        // boxes keep their own ranks.
        if (reponses.at(k)->LeRectAUR() == nullptr || t == nullptr)
            continue;
        const QString imprime = t->Texte();
        const auto cite = [](const QString& Texte) { return NomQuestionMessage(0, Texte); };
        const QString change = QStringLiteral("La question %1 a changé depuis sa mise en page : ")
                                   .arg(NomQuestionMessage(&Dessin));
        // With four boxes printed and three answers left, k = 3 has no answer to stand for and is
        // refused.
        if (k >= question->NbReponsesReelles() || k >= maintenant.size())
            return change +
                   QStringLiteral("la case de %1 serait lue pour une réponse qu'elle n'a plus. Refaites "
                                  "la mise en page.")
                       .arg(cite(imprime));
        // simplified() turns line breaks and runs of spaces into single spaces, so a label wrapped
        // on the sheet equals the same label on one line.
        const QString attendu = maintenant.at(k).simplified();
        // A long label is printed over several lines; the sheet may print
        // a branching caption after it.
        const QString lu = imprime.simplified();
        // The space after the label matters: with branching shown, "Oui" accepts "Oui 5" but not
        // "Ouistiti". Case is ignored in both tests.
        const bool meme =
            lu.compare(attendu, Qt::CaseInsensitive) == 0 ||
            (jeu->AfficherBranchement && lu.startsWith(attendu + QLatin1Char(' '), Qt::CaseInsensitive));
        if (!meme)
            return change + QStringLiteral("la case de %1 serait lue comme %2. Refaites la mise en page.")
                                .arg(cite(imprime), cite(attendu));
    }
    return QString();
}

} // namespace

// The check on the answers comes first and throws, so no reader line is produced from a layout
// that no longer matches. An ordered question takes its lines from the group's table; the others
// give one position per answer box.
QString TOMR_GQuestion::DonneAUR1()
{
    TOMR_GGroupeReponse* g = Groupe();
    if (g == nullptr)
        return QString();
    if (const QString refus = CasesHorsReponses(*g, *this); !refus.isEmpty())
        throw Exception(refus);
    if (Ordonnee) {
        QString lignes;
        if (TOMR_GTableau* t = g->TableauOrdonne())
            t->DonneAURVertical(lignes);
        return lignes;
    }
    QList<QPoint> colLig;
    // Positions are listed in answer order, since the rank of a box is the answer it stands for.
    for (const TOMR_GReponse* r : g->Reponses())
        if (const TOMR_GRectAUR* b = r->LeRectAUR())
            colLig.append(QPoint(b->DonneAURX(), b->DonneAURY(true)));
    // A drawing without a page counts as being on the front.
    const bool verso = FParent != nullptr && !FParent->recto;
    return LignesAURQuestion(colLig, false, NbRepMax, NbRep, verso, NomQuestionMessage(this));
}

void TOMR_GQuestion::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                              qint32 PlusY, bool Paysage)
{
    if (Ordonnee)
        tslSCA.append(QStringLiteral("@ORDONNE"));
    if (TOMR_GGroupeReponse* g = Groupe())
        g->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    // The end marker is written even when there is no group, so the block is closed in each case.
    tslSCA.append(QStringLiteral("@END"));
}

// The height is tried first, and if it is applied the width is ignored in that call. A refused or
// absent height lets the width be tried.
bool TOMR_GQuestion::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    if (AjusteHauteur(NewHeight))
        return true;
    return AjusteLargeur(NewWidth);
}

// Grows within the page's limits, or shrinks after making room by moving or reducing the children.
// -1 means no height was asked for, and a blocked question takes the value as given.
bool TOMR_GQuestion::AjusteHauteur(qint32 h)
{
    if (h == -1)
        return false;
    if (FBloque) {
        SetHeight(h);
        return true;
    }
    if (h <= 0 || h == Height() || FParent == nullptr)
        return false;
    const qint32 incY = IncYPage(FParent);
    // Kept because CalculRect below works the rectangle out again; the width is put back after it.
    const qint32 largeur = Width();
    if (h > Height()) {
        h = qMin(h, FParent->GetHtMaxDuDessin(this));
        h = qMin(h, FParent->TailleVerticalReel() - MargeBasPage(FParent) - Haut());
    } else {
        // Two rows is the smallest height accepted when shrinking.
        if (h < 2 * incY)
            return false;
        TOMR_GGroupeReponse* g = Groupe();
        // If the group would stick out at the bottom, room is sought in three ways, in this order:
        // moving the group up, taking one row off the group, then taking one row off the title and
        // moving the group up. The moves need a TPageAvecPbOMR; on another page only the group's
        // own Resize can succeed.
        if (g != nullptr && Haut() + h < g->Bas()) {
            auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
            bool place = page != nullptr && page->Deplacement2(g, TDirection::dHaut);
            if (!place)
                place = g->Resize(-1, g->Height() - incY, this);
            if (!place)
                if (TOMR_GTexte* t = Titre(); t != nullptr && t->Height() > incY) {
                    t->SetHeight(t->Height() - incY);
                    place = page != nullptr && page->Deplacement2(g, TDirection::dHaut);
                }
            if (!place)
                return false;
        }
    }
    CalculRect();
    // Set after CalculRect, which would otherwise replace the height asked for.
    SetHeight(h);
    SetWidth(largeur);
    return true;
}

// Stores the new limits in the fields and lets the rebuild apply them, rather than resizing the
// children directly.
bool TOMR_GQuestion::AjusteLargeur(qint32 w)
{
    if (w == -1)
        return false;
    if (FBloque) {
        SetWidth(w);
        return true;
    }
    if (w < 1 || w == Width() || FParent == nullptr)
        return false;
    w = qMin(w, FParent->GetLgMaxDuDessin(this));
    // Compared after the cap, so a request the page cuts back to less than the present width
    // counts as shrinking.
    const bool grandit = w > Width();
    LargMax = w;
    const bool forcer = ForcerLargeur;
    ForcerLargeur = true;
    const qint32 incX = IncXPage(FParent);
    const TOMR_GGroupeReponse* g = Groupe();
    const qint32 largeurTitre = Titre() != nullptr ? Titre()->Width() : 0;
    const qint32 largeurGroupe = g != nullptr ? g->Width() : 0;
    if (grandit) {
        LargMaxGrRep = largeurGroupe + incX;
    } else {
        // The group gives up one column step, or more if title and group still do not fit: for w =
        // 5000, a title of 3000, a group of 2500 and a step of 200, 2300 is too wide and becomes
        // 2000.
        LargMaxGrRep = largeurGroupe - incX;
        if (w < largeurTitre + LargMaxGrRep)
            LargMaxGrRep = w - largeurTitre;
    }
    // The title keeps its current width through the rebuild when it stands beside the answers;
    // ConstruitFils reads this value while ForcerLargeur is on.
    LargMaxLibelle = largeurTitre;
    ReinitV2();
    ForcerLargeur = forcer;
    return true;
}

void TOMR_GQuestion::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                  const QStringList& LesPolicesOMR1)
{
    TOMR_GQuestDeBase::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    ImporteQuestionOMR1(*this, num, FichOMR1, version, LesPolicesOMR1);
    TOMR_GGroupeReponse* groupe = Groupe();
    if (groupe != nullptr && groupe->Ordonnee && Titre() != nullptr) {
        // For an ordered group, the imported top is shifted by the title's top less one row, and
        // the rectangle is then worked out again to include the move.
        groupe->SetHaut(Titre()->Haut() + groupe->Haut() - IncYPage(FParent));
        CalculRect();
    }
    // Import can leave the edges reversed; exchanging them ensures that Top is not greater than
    // Bottom.
    if (FPlace.Top > FPlace.Bottom)
        std::swap(FPlace.Top, FPlace.Bottom);
}
