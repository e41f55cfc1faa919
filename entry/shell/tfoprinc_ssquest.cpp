// Sub-questionnaires in the main window: the grid of the records already
// entered for the respondent, and opening a row to enter or modify one.
#include "entry/shell/tfoprinc.h"

#include "entry/options/documentetude.h"
#include "entry/options/lignesssquestionnaire.h"
#include "entry/options/membresindividu.h"
#include "entry/options/questionssaisie.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/tindividucorrige.h"

#include "entry/shell/tmarlovcsplitter.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tbailcle.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/lecturescorequali.h"

#include <algorithm>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

// The sub-questionnaire's name without extension and its data file code.
struct FichiersSsQuest
{
    QString nom;
    QString extension;
};

FichiersSsQuest FichiersSsQuestDe(const TvultarSsQuest& q, const TvultarSaisie& donnees)
{
    return {FichierSsQuestionnaire(q), donnees.Extension()};
}

// The key value: the integer answer of question `numero`.
qint32 ValeurCleSsQuest(TvultarParam& param, qint32 numero)
{
    TVultarQuestion* cle = param.GetQuestion(numero);
    return cle != nullptr ? cle->GetAsInteger() : 0;
}

class FiltreSgSsQ : public QObject
{
public:
    FiltreSgSsQ(TFoPrinc& fenetre, QTableWidget* grille) : QObject(grille), FFenetre(fenetre), FGrille(grille)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FGrille && event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            int touche = k->key();
            if (FFenetre.SgSsQKeyDown(FGrille, touche, k->modifiers()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFoPrinc& FFenetre;
    QTableWidget* FGrille;
};

QTableWidget* CreeGrilleSsQuest(TFoPrinc& fenetre, QWidget* page, const char* nom)
{
    auto* mise = new QVBoxLayout(page);
    mise->setContentsMargins(0, 0, 0, 0);
    auto* g = new QTableWidget(page);
    g->setObjectName(QString::fromLatin1(nom));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setDefaultSectionSize(25);
    g->verticalHeader()->setDefaultSectionSize(20);
    mise->addWidget(g);
    // Made while the window shows: a new child stays hidden until told, and
    // a hidden grid can neither be seen nor take the keyboard.
    g->show();
    QObject::connect(g, &QTableWidget::cellDoubleClicked, &fenetre,
                     [&fenetre, g] { fenetre.SgSsQDblClick(g); });
    g->installEventFilter(new FiltreSgSsQ(fenetre, g));
    return g;
}

} // namespace

void TFoPrinc::RemplitSsQuestionnaire()
{
    if (SgSsQ == nullptr) {
        SgSsQ = CreeGrilleSsQuest(*this, Nb->widget(PageSsQuestionnaire), "SgSsQ");
        SgSsQ2 = CreeGrilleSsQuest(*this, Nb2->widget(PageSsQuestionnaire), "SgSsQ2");
    }
    auto* Q = dynamic_cast<TvultarSsQuest*>(FParam->GetQuestion(FQuestion));
    if (Q == nullptr)
        return;
    // Records entered before the key changed are listed under the new one.
    SuitLignesSsQuest();
    const FichiersSsQuest f = FichiersSsQuestDe(*Q, *FSaisie);
    // Objects of their own, freed however the filling ends.
    auto param = std::make_unique<TvultarParam>();
    auto donnees = std::make_unique<TvultarSaisie>();
    param->SetNom(f.nom);
    param->SetEstOuvert(true);
    donnees->SetParam(param.get());
    donnees->SetExtension(f.extension);
    if (!QFileInfo::exists(donnees->NomComplet()))
        donnees->Fabrique();
    donnees->SetReadOnly(false);
    donnees->SetOuvert(true);

    const qint32 n = param->NBChamps();
    for (QTableWidget* g : {SgSsQ, SgSsQ2}) {
        g->clear();
        g->setColumnCount(qMax(0, n - 1));
        g->setRowCount(1);
        g->setVerticalHeaderItem(0, new QTableWidgetItem(QStringLiteral(">")));
    }
    const QFontMetrics mesure(SgSsQ->font());
    for (qint32 c = 2; c <= n; ++c) {
        TVultarQuestion* q = param->GetQuestion(c);
        const TStringList& titre = q->GetTitre();
        const QString premiere = titre.Count() > 0 ? titre[0] : QString();
        const QString entete = QString::number(c) + QStringLiteral(" - ") +
                               (premiere.trimmed().isEmpty() ? QStringLiteral("{Vide}") : premiere);
        for (QTableWidget* g : {SgSsQ, SgSsQ2}) {
            g->setHorizontalHeaderItem(c - 2, new QTableWidgetItem(entete));
            // The heading as the header draws it (bold while its column is
            // selected, within the style's margins), not in the grid's font,
            // and the 10 pixels the other grids add: headings side by side
            // never run together.
            const qint32 largeur =
                qMax(mesure.horizontalAdvance(entete), g->horizontalHeader()->sectionSizeHint(c - 2)) + 10;
            if (g->columnWidth(c - 2) < largeur)
                g->setColumnWidth(c - 2, largeur);
        }
    }
    const qint32 cle = CleMembresSsQuest(QuestionCleSsQuest(*Q));
    const QString nomCourt = NomCourtFichier(FSaisie->NomComplet());
    // Rows another record's number ties to it too are listed, read-only:
    // the operator sees what there is to sort out. A new record whose
    // number another took meanwhile (another station stored it first) has
    // none of them: its store will say so.
    const QString partagee = CleSsQuestPartagee(*Q);
    const bool prise = !partagee.isEmpty() && IndividuStockeCourant() == 0;
    const bool listees = cle > 0 && !prise;
    qint32 trouves = 0;
    // A number of 0 or less ties nothing: no row. The rows are the records
    // the opening of a row counts, found by the index of the key cells:
    // another data file's respondent of the same key value is not this one.
    const QList<qint32> rattaches = listees ? donnees->Rattaches(nomCourt, cle) : QList<qint32>();
    for (qint32 i : rattaches) {
        donnees->SetIndividu(i);
        if (!EstMembreDe(*param, nomCourt, cle))
            continue;
        for (QTableWidget* g : {SgSsQ, SgSsQ2}) {
            g->setRowCount(trouves + 2);
            g->setVerticalHeaderItem(trouves, new QTableWidgetItem(QString::number(trouves + 1)));
            g->setVerticalHeaderItem(trouves + 1, new QTableWidgetItem(QStringLiteral(">")));
            for (qint32 c = 2; c <= n; ++c) {
                const QString texte = param->GetQuestion(c)->GetAsString();
                g->setItem(trouves, c - 2, new QTableWidgetItem(texte));
                if (g->columnWidth(c - 2) < mesure.horizontalAdvance(texte) + 10)
                    g->setColumnWidth(c - 2, mesure.horizontalAdvance(texte) + 10);
            }
        }
        ++trouves;
    }
    donnees->SetOuvert(false);
    for (QTableWidget* g : {SgSsQ, SgSsQ2}) {
        const qint32 derniere = g->rowCount() - 1;
        for (qint32 c = 0; c < g->columnCount(); ++c)
            g->setItem(derniere, c, new QTableWidgetItem(QString()));
        g->setCurrentCell(derniere, 0);
        g->selectRow(derniere);
    }
    try {
        (NouvelAffichage ? SgSsQ2 : SgSsQ)->setFocus();
    } catch (...) {
    }
    if (!partagee.isEmpty() && !prise)
        LeMessageParle(partagee, SCaptionSaisie, MB_OK | MB_ICONWARNING);
}

bool TFoPrinc::SgSsQKeyDown(QTableWidget* Grille, int& Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return false;
    SgSsQDblClick(Grille);
    Key = 0;
    return true;
}

void TFoPrinc::SgSsQDblClick(QTableWidget* Grille)
{
    auto* Q = dynamic_cast<TvultarSsQuest*>(FParam->GetQuestion(FQuestion));
    if (Q == nullptr || Grille == nullptr)
        return;
    const qint32 ligne = Grille->currentRow() + 1; // 1-based row of the grid
    const bool nouvelle = ligne >= Grille->rowCount();
    // A record entered or opened under a number another record holds too
    // would be either's.
    if (const QString partagee = CleSsQuestPartagee(*Q); !partagee.isEmpty()) {
        LeMessageParle(partagee, SCaptionSaisie, MB_OK | MB_ICONWARNING);
        return;
    }
    // The rows of the grid are those of the key as it was when it was
    // filled; a key changed since moved them along.
    SuitLignesSsQuest();
    // The key the level's records carry, read at the enclosing level.
    const qint32 cle = CleMembresSsQuest(QuestionCleSsQuest(*Q));
    // A record without a number ties nothing: one entered under it would
    // belong to no record.
    if (cle <= 0) {
        LeMessageParle(QStringLiteral("La question %1 n'a pas de numéro (vide ou inférieur à 1) : aucun "
                                      "enregistrement du sous-questionnaire %2 ne peut être rattaché à cet "
                                      "individu. Revenez à la question %1 et tapez son numéro.")
                           .arg(QuestionCleSsQuest(*Q))
                           .arg(ExtractFileName(FichierSsQuestionnaire(*Q))),
                       SCaptionSaisie, MB_OK | MB_ICONWARNING);
        return;
    }
    // A record not stored yet holds the number its records are stored under.
    if (IndividuStockeCourant() == 0 && !TientCleSsQuest(QuestionCleSsQuest(*Q), cle))
        return;
    // The respondent the members belong to, as the status line names it; 0
    // for a member's members.
    const qint32 membreDe = NiveauSsQuest > 0  ? 0
                            : FCorrection      ? FIndiv
                            : FIndiReprise > 0 ? FIndiReprise
                                               : FSaisie->NombreIndividu() + 1;

    // 1. The enclosing level is kept as it is.
    ChangerNiveauSsQuest(true);
    SsQListQ.append(ListQ);
    SsQListQTheme.append(ListQTheme);
    SsQTitreTheme.append(TitreTheme);
    const FichiersSsQuest f = FichiersSsQuestDe(*Q, *FSaisie);
    const QString nomCourt = NomCourtFichier(FSaisie->NomComplet());
    const qint32 question = FQuestion;
    ListeParamTmp.push_back(std::move(FParam));
    ListeSaisieTmp.push_back(std::move(FSaisie));
    ListeNodesTmp.push_back(std::move(FLaListeDeNode));

    // 2. The record limit.
    if (nouvelle && Q->Repetition() < ligne) {
        // The level's objects are the enclosing ones: nothing is created.
        FParam = std::move(ListeParamTmp.back());
        ListeParamTmp.pop_back();
        FSaisie = std::move(ListeSaisieTmp.back());
        ListeSaisieTmp.pop_back();
        FLaListeDeNode = std::move(ListeNodesTmp.back());
        ListeNodesTmp.pop_back();
        SsQListQ.removeLast();
        SsQListQTheme.removeLast();
        SsQTitreTheme.removeLast();
        LeMessageParle(
            QStringLiteral("Attention vous avez atteint le nombre maximum d'itération défini dans le "
                           "paramétrage. La saisie d'un nouvelle enregistrement est impossible."),
            SCaptionSaisie, MB_OK);
        ChangerNiveauSsQuest(false);
        return;
    }

    // 3. The sub-questionnaire becomes the window's questionnaire.
    FParam = std::make_unique<TvultarParam>();
    FSaisie = std::make_unique<TvultarSaisie>();
    FSaisie->SetEntree(FEntreeCles);
    FLaListeDeNode = std::make_unique<TLDVNode>();
    FLaListeDeNode->SetConserveQuestionsVultar(false);
    AncQ.append(question);
    FSaisie->SetParam(FParam.get());
    FSaisie->SetReadOnly(false);
    FParam->SetNom(f.nom);
    FParam->SetGereStx(true);
    FParam->SetFichierStx(true);
    FParam->SetEstOuvert(true);
    FSaisie->SetExtension(f.extension);
    if (!QFileInfo::exists(FSaisie->NomComplet()))
        FSaisie->Fabrique();
    FLaListeDeNode->SetLoadAncienSousQuestionnaire(true);
    const QString fge = f.nom + QStringLiteral(".fge");
    const bool documentPropre = DocumentEtudePresent(fge) && LitDocumentPropre(fge, Q->Nom(), false);
    if (!documentPropre) {
        FLaListeDeNode->SetRetientMessageConversion(true);
        FLaListeDeNode->LoadVultar(Q->Nom());
    }
    AppliqueSuitesTransitions(*FParam, *FLaListeDeNode);
    if (documentPropre)
        AppliqueScoresDocument(*FParam, *FLaListeDeNode);
    SignaleDocumentNonConforme();

    // 4. The key cell ties the record to the respondent.
    auto* clef = dynamic_cast<TvultarVarClef*>(FParam->GetQuestion(1));
    if (clef != nullptr) {
        clef->rep.Nom = nomCourt;
        clef->rep.Individu = cle;
        clef->rep.Question = AncQ.last();
        clef->SetTypeRep(1);
    }
    FQuestion = clef != nullptr ? 2 : 1;

    // 5. An existing row: its record, the k-th of this respondent.
    ModificationSsQuestionnaire = -1;
    FModifieSsQuest.reset();
    if (!nouvelle) {
        qint32 k = ligne;
        FSaisie->SetOuvert(true);
        for (qint32 i : FSaisie->Rattaches(nomCourt, cle)) {
            FSaisie->SetIndividu(i);
            if (EstMembreDe(*FParam, nomCourt, cle)) {
                if (k == 1) {
                    ModificationSsQuestionnaire = i;
                    FModifieSsQuest = std::make_unique<TIndividuCorrige>();
                    FModifieSsQuest->Commence(*FParam, i, false);
                    // Named as the operator knows it, not by its place in
                    // the members' file.
                    FModifieSsQuest->SetDesignation(
                        membreDe > 0 ? QStringLiteral("Le membre %1 de l'individu %2 (clé %3)")
                                           .arg(ligne)
                                           .arg(membreDe)
                                           .arg(cle)
                                     : QStringLiteral("Le membre %1 de la clé %2").arg(ligne).arg(cle));
                    break;
                }
                --k;
            }
            FParam->RAZTotal();
        }
        FSaisie->SetOuvert(false);
    }

    // 6. The question list is folded away; entry starts afresh.
    OvcSplitterListe_Question->SetPosition(0);
    ListQ.clear();
    ListQTheme.clear();
    AjouteQuestion(FQuestion);
    AfficheQ();
}

bool TFoPrinc::SuitLignesSsQuest()
{
    if (LignesSsQuest->Vide())
        return true;
    // Records this entry stored under a number a stored record holds now
    // (a station that holds no lease stored it meanwhile) are that record's:
    // they stay with it, and the operator is told, rather than follow.
    QList<QPair<qint32, qint32>> vues;
    for (const TLignesSsQuestionnaire::TGroupe& g : LignesSsQuest->Groupes())
        if (g.Niveau == NiveauSsQuest)
            for (const auto& l : g.Lignes)
                if (l.Cle > 0 && l.Cle != CleMembresSsQuest(g.QuestionCle) &&
                    !vues.contains(qMakePair(g.QuestionCle, l.Cle)))
                    vues << qMakePair(g.QuestionCle, l.Cle);
    for (const auto& [question, ancienne] : std::as_const(vues)) {
        const TDetenteurCle d = AutreDetenteurCle(*FParam, FSaisie->Extension(), question, ancienne,
                                                  IndividuStockeCourant(), FEntreeCles);
        if (d.Place <= 0)
            continue;
        const QStringList laisses = LignesSsQuest->Laisse(NiveauSsQuest, question, ancienne);
        if (!laisses.isEmpty())
            LeMessageParle(
                QStringLiteral("Le numéro %1 de la question %2 est maintenant celui %3 : %4 le portent "
                               "et restent les siens ; ils ne suivent pas le numéro %5.")
                    .arg(ancienne)
                    .arg(question)
                    .arg(DesigneDetenteur(d, QStringLiteral("de")), laisses.join(QStringLiteral(" ; ")))
                    .arg(CleMembresSsQuest(question)),
                SCaptionSaisie, MB_OK | MB_ICONWARNING);
    }
    try {
        LignesSsQuest->Suit(NiveauSsQuest, [this](qint32 q) { return CleMembresSsQuest(q); });
    } catch (const Exception& e) {
        LeMessageParle(e.Message(), SCaptionSaisie, MB_OK | MB_ICONERROR);
        return false;
    }
    // The numbers they left are free again.
    RendBaux(NiveauSsQuest, false);
    return true;
}

void TFoPrinc::FinLignesSsQuest(bool Suivi)
{
    const QStringList decales =
        LignesSsQuest->Decales(NiveauSsQuest, [this](qint32 q) { return CleMembresSsQuest(q); });
    LignesSsQuest->Oublie(NiveauSsQuest, Suivi);
    if (!decales.isEmpty())
        LeMessageParle(decales.join(QStringLiteral("\r\n")), SCaptionSaisie, MB_OK | MB_ICONWARNING);
}

bool TFoPrinc::NoteLigneSsQuest(qint32 Place, bool Ajout)
{
    // A record entered for a respondent under correction carries the key
    // that respondent is stored with, and follows it when its correction is
    // stored; left uncorrected, it stays with it.
    if (FCorrection || SsQCorrection.contains(true) || NiveauSsQuest < 1 || ListeParamTmp.empty() ||
        AncQ.isEmpty())
        return false;
    const auto* clef = dynamic_cast<const TvultarVarClef*>(FParam->GetQuestion(1));
    const auto* appel = dynamic_cast<const TvultarSsQuest*>(ListeParamTmp.back()->GetQuestion(AncQ.last()));
    if (clef == nullptr || appel == nullptr)
        return false;
    TLignesSsQuestionnaire::TGroupe groupe;
    groupe.Questionnaire = FParam->Nom();
    groupe.Extension = FSaisie->Extension();
    groupe.NomCourt = clef->rep.Nom;
    groupe.Enveloppe = ListeParamTmp.back()->Nom();
    groupe.Niveau = NiveauSsQuest - 1;
    groupe.QuestionCle = QuestionCleSsQuest(*appel);
    return LignesSsQuest->Note(groupe, Place, clef->rep.Individu, Ajout);
}

bool TFoPrinc::TientCleSsQuest(qint32 QuestionCle, qint32 Cle)
{
    if (Cle <= 0 || !FParam || !FSaisie || FSaisie->UseTCPClient())
        return true;
    for (const TBailNiveau& b : FBaux)
        if (b.Niveau == NiveauSsQuest && b.QuestionCle == QuestionCle && b.Bail->Tenu() &&
            b.Bail->Cle() == Cle)
            return true;
    auto bail = std::make_unique<TBailCle>();
    TDetenteurCle d;
    try {
        d = PrendNumero(*FParam, FSaisie->Extension(), QuestionCle, Cle, FEntreeCles, *bail);
    } catch (const Exception& e) {
        LeMessageParle(e.Message(), SCaptionSaisie, MB_OK | MB_ICONERROR);
        return false;
    }
    if (d.Tenu()) {
        // Another station stored it or took it since it was typed.
        LeMessageParle(TexteCleDejaPrise(d), SCaptionSaisie, MB_OK);
        if (d.Libre > 0)
            ProposeNombre(d.Libre);
        return false;
    }
    FBaux.push_back({NiveauSsQuest, QuestionCle, std::move(bail)});
    // A number typed before and given up, nothing stored under it, is free.
    RendBaux(NiveauSsQuest, false);
    return true;
}

void TFoPrinc::NommeEnveloppe()
{
    TvultarSaisie::TEnveloppe enveloppe;
    const auto nomme = qScopeGuard([&] { FSaisie->SetEnveloppe(enveloppe); });
    if (dynamic_cast<TvultarVarClef*>(FParam->GetQuestion(1)) == nullptr || NiveauSsQuest < 1 ||
        ListeParamTmp.empty() || ListeSaisieTmp.empty() || AncQ.isEmpty())
        return;
    TvultarParam& enveloppeParam = *ListeParamTmp.back();
    const auto* appel = dynamic_cast<const TvultarSsQuest*>(enveloppeParam.GetQuestion(AncQ.last()));
    if (appel == nullptr)
        return;
    // The enclosing record as stored: the respondent corrected or taken up
    // again, a record of a level below modified in place.
    qint32 place = 0;
    if (NiveauSsQuest == 1)
        place = SsQCorrection.value(0) ? FIndiv : qMax(0, FIndiReprise);
    else if (!SsQModifications.empty())
        place = qMax(0, SsQModifications.back().Numero);
    if (place <= 0)
        return;
    enveloppe.Donnees = ListeSaisieTmp.back()->NomComplet();
    enveloppe.Question =
        enveloppeParam.IndexOfQuestion(enveloppeParam.GetQuestion(QuestionCleSsQuest(*appel)));
    enveloppe.Place = place;
}

QString TFoPrinc::SuitNumeroEnveloppe(const ENumeroEnveloppeChange& Refus)
{
    auto* clef = dynamic_cast<TvultarVarClef*>(FParam->GetQuestion(1));
    if (clef == nullptr || Refus.Actuelle() <= 0 || ListeParamTmp.empty() || ListeSaisieTmp.empty() ||
        AncQ.isEmpty())
        return {};
    const auto* appel = dynamic_cast<const TvultarSsQuest*>(ListeParamTmp.back()->GetQuestion(AncQ.last()));
    if (appel == nullptr)
        return {};
    clef->rep.Individu = Refus.Actuelle();
    clef->SetTypeRep(1);
    const qint32 niveau = NiveauSsQuest - 1;
    const qint32 question = QuestionCleSsQuest(*appel);
    const qint32 place = Refus.Place();
    FRenumerotes.removeIf([&](const TRenumerote& r) {
        return r.Niveau == niveau && r.QuestionCle == question && r.Place == place;
    });
    FRenumerotes.append({niveau, question, place, Refus.Portee(), Refus.Actuelle()});
    return QStringLiteral("Le numéro de l'individu %1 du fichier %2 a été changé sur un autre poste : le %3 "
                          "est devenu le %4. L'enregistrement du sous-questionnaire %5 lui est rattaché sous "
                          "le numéro %4.")
        .arg(place)
        .arg(ExtractFileName(ListeSaisieTmp.back()->NomComplet()))
        .arg(Refus.Portee())
        .arg(Refus.Actuelle())
        .arg(ExtractFileName(FParam->Nom()));
}

void TFoPrinc::RendBaux(qint32 Niveau, bool Toutes)
{
    if (Toutes)
        FRenumerotes.removeIf([Niveau](const TRenumerote& r) { return r.Niveau >= Niveau; });
    for (auto it = FBaux.begin(); it != FBaux.end();) {
        bool rend = Toutes ? it->Niveau >= Niveau
                           : it->Niveau == Niveau && CleMembresSsQuest(it->QuestionCle) != it->Bail->Cle();
        // The records this entry stored under a number hold it until they
        // follow the new one.
        if (!Toutes)
            for (const TLignesSsQuestionnaire::TGroupe& g : LignesSsQuest->Groupes())
                if (g.Niveau == Niveau && g.QuestionCle == it->QuestionCle)
                    for (const auto& l : g.Lignes)
                        rend = rend && l.Cle != it->Bail->Cle();
        if (rend)
            it = FBaux.erase(it);
        else
            ++it;
    }
}

void TFoPrinc::LaisseLignesSsQuest()
{
    const QStringList laissees = LignesSsQuest->Detache();
    RendBaux(0, true);
    if (!laissees.isEmpty())
        LeMessageParle(laissees.join(QStringLiteral("\r\n")), SCaptionSaisie, MB_OK | MB_ICONINFORMATION);
}

qint32 TFoPrinc::IndividuStockeCourant() const
{
    if (NiveauSsQuest > 0)
        return qMax(0, ModificationSsQuestionnaire);
    if (FCorrection)
        return FIndiv;
    return qMax(0, FIndiReprise);
}

QString TFoPrinc::CleSsQuestPartagee(const TvultarSsQuest& Q)
{
    const qint32 cle = CleMembresSsQuest(QuestionCleSsQuest(Q));
    const TDetenteurCle detenteur = AutreDetenteurCle(*FParam, FSaisie->Extension(), QuestionCleSsQuest(Q),
                                                      cle, IndividuStockeCourant(), FEntreeCles);
    const qint32 autre = detenteur.Place;
    if (!detenteur.Tenu())
        return {};
    // Not stored yet, it may not keep that number.
    if (IndividuStockeCourant() == 0)
        return TexteCleDejaPrise(detenteur);
    if (autre <= 0)
        return {};
    return QStringLiteral(
               "Le numéro %1 est aussi celui de l'individu %2 du fichier %3 : les enregistrements du "
               "sous-questionnaire %4 qui le portent, listés ici, sont à l'un ou à l'autre ; ils ne "
               "peuvent être ni ouverts ni ajoutés ici. Donnez un autre numéro à l'un des deux "
               "individus (question %5) : vous choisirez alors lesquels le suivent.")
        .arg(cle)
        .arg(autre)
        .arg(ExtractFileName(FSaisie->NomComplet()), ExtractFileName(FichierSsQuestionnaire(Q)))
        .arg(QuestionCleSsQuest(Q));
}

QString TFoPrinc::RefusCleSansValeur(qint32 QuestionCle, qint32& Remise)
{
    Remise = 0;
    // Those this entry wrote, under the number it gave them.
    qint32 nombre = 0;
    for (const TLignesSsQuestionnaire::TGroupe& g : LignesSsQuest->Groupes())
        if (g.Niveau == NiveauSsQuest && g.QuestionCle == QuestionCle)
            for (const auto& l : g.Lignes) {
                ++nombre;
                if (l.Cle > 0)
                    Remise = l.Cle;
            }
    // Those a stored record already has, under the number it is stored with.
    if (IndividuStockeCourant() > 0) {
        qint32 lue = 0;
        if (NiveauSsQuest == 0)
            lue = CleMembresSsQuest(QuestionCle);
        else if (ModificationSsQuestionnaire > 0 && FModifieSsQuest)
            lue = FModifieSsQuest->Membres().CleLue(*FParam, QuestionCle);
        if (lue > 0) {
            const qint32 stockes = NombreRattaches(*FParam, FSaisie->Extension(),
                                                   NomCourtFichier(FSaisie->NomComplet()), QuestionCle, lue);
            if (stockes > 0) {
                nombre += stockes;
                Remise = lue;
            }
        }
    }
    if (nombre == 0 || Remise <= 0)
        return {};
    return QStringLiteral("La question %1 ne peut pas rester sans numéro (vide ou inférieur à 1) : %2 "
                          "enregistrement(s) de sous-questionnaire sont rattachés à cet individu par le "
                          "numéro %3, qui est remis.")
        .arg(QuestionCle)
        .arg(nombre)
        .arg(Remise);
}

qint32 TFoPrinc::CleMembresSsQuest(qint32 QuestionCle)
{
    // Another station's change of the stored record's number, met at a
    // store of one of its records: they are all under the new one.
    const qint32 place = IndividuStockeCourant();
    const auto Renumerote = [&](qint32 v) {
        for (const TRenumerote& r : std::as_const(FRenumerotes))
            if (r.Niveau == NiveauSsQuest && r.QuestionCle == QuestionCle && r.Place == place && place > 0 &&
                r.Lue == v)
                return r.Actuelle;
        return v;
    };
    if (NiveauSsQuest == 0) {
        qint32 lue = 0;
        if (FCorrection && FCorrige && FCorrige->Individu() == FIndiv)
            lue = FCorrige->Membres().CleLue(*FParam, QuestionCle);
        else if (!FCorrection && FIndiReprise > 0)
            lue = FMembresRepris->CleLue(*FParam, QuestionCle);
        // A record stored without a value ties nothing: the new one does.
        if (lue > 0)
            return Renumerote(lue);
    }
    return Renumerote(ValeurCleSsQuest(*FParam, QuestionCle));
}

bool TFoPrinc::LigneSsQuestNotee(qint32 QuestionCle, const QString& Questionnaire, qint32 Place) const
{
    for (const TLignesSsQuestionnaire::TGroupe& g : LignesSsQuest->Groupes())
        if (g.Niveau == NiveauSsQuest && g.QuestionCle == QuestionCle &&
            ExtractFileName(g.Questionnaire).compare(ExtractFileName(Questionnaire), Qt::CaseInsensitive) ==
                0)
            for (const auto& l : g.Lignes)
                if (l.Place == Place)
                    return true;
    return false;
}

bool TFoPrinc::RetourneALaCle(const TDetenteurCle& Detenteur)
{
    OublieCleRefusee();
    if (!FParam || !FSaisie || !RefusDuFichier(Detenteur, *FSaisie))
        return false;
    const qint32 q = Detenteur.Question;
    if (q < 1 || q > FParam->NBChamps() || FParam->GetQuestion(q) == nullptr || CacheeALaSaisie(q))
        return false;
    // A correction walks the questions it lists alone.
    if (FCorrection && !ListeQC.contains(q))
        return false;
    // The route walked to the store: taking the number stores the record
    // again when the route still goes there.
    FCheminRefuse = ListQ;
    FCleRefusee = q;
    FQuestion = q;
    AjouteQuestion(q);
    const qint32 i = qint32(ListQ.indexOf(q));
    TitreTheme = i >= 0 && i < ListQTheme.size() ? ListQTheme[i] : QString();
    if (!TitreTheme.isEmpty())
        AfficheBanniereTheme(TitreTheme);
    AfficheQ();
    if (Detenteur.Libre > 0)
        ProposeNombre(Detenteur.Libre);
    return true;
}

bool TFoPrinc::ReprendStockageApresCle()
{
    const qint32 cle = std::exchange(FCleRefusee, 0);
    const QList<qint32> chemin = std::exchange(FCheminRefuse, {});
    if (cle < 1 || cle != FQuestion || chemin.isEmpty() || FCorrection)
        return false;
    // The route the answers take now: every question on it after the
    // number was walked before the store (and its answer checked then).
    const std::vector<qint32> route = SuitRoute(*FParam);
    const auto apres = std::find(route.begin(), route.end(), cle);
    if (apres == route.end())
        return false;
    for (auto it = apres + 1; it != route.end(); ++it)
        if (*it >= 1 && *it <= FParam->NBChamps() && !chemin.contains(*it))
            return false;
    ListQ = chemin;
    while (ListQTheme.size() < ListQ.size())
        ListQTheme << QString();
    while (ListQTheme.size() > ListQ.size())
        ListQTheme.removeLast();
    FQuestion = FParam->NBChamps() + 1;
    AjouteQuestion(FQuestion);
    AfficheQ();
    return true;
}
