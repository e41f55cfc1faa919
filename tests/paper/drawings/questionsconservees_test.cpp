// Studies that already hold respondents, converted into a survey document
// that keeps some classic questions whole: generating the pages and laying
// out the paper form must show every question respondents answer, from its
// kept definition, with its fields named after its number and its boxes in
// the reader files; a transition screen is given as the transition element
// it is; the message given then names exactly the kept questions that hold
// answers and are not shown (a transition holds none).
//
// The studies are those the conversion road is tried on (closed questions of
// more than 250 labels or with a label twice, with every option: one answer,
// a limit, as many as labels, enrichment with answers added by respondents,
// order, rotation, ranking, a minimum and a compulsory answer; transition
// screens; linked text cells, identifier, key-variable and program
// questions...), in versions
// 21, 22 and 23, plus one with a sub-questionnaire and one with a kept
// question inside a table of questions.
// SAISIE_GRAINE sets the first seed and SAISIE_TOURS the number of studies.
#include "dessinsessai.h"
#include "paper/layout/ivaleurdefautdessin.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpanelptbx.h"
#include "paper/layout/tpropappliomr.h"
#include "platform/exception.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "support/etudesroute.h"
#include "support/tirage.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvtransition.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <utility>

namespace {

// What the classic file says of its questions, read without the document.
struct Questionnaire
{
    // Question number -> its labels (empty for a question without labels),
    // for the questions respondents fill themselves.
    QMap<int, int> repondues;
    // The other questions that hold answers: a cell in the record, or a
    // sub-questionnaire whose respondents are stored in its own files.
    QSet<int> autres;
    QMap<int, QString> classes;
    // Closed questions answered in order: their pages offer a box per
    // label and rank, each named after its label (N + "R" + code).
    QSet<int> ordonnees;
    // Transition screens: no answer allowed, and the four flags that mark
    // them. Their cell is never written: they hold no answer.
    QSet<int> transitions;
};

Questionnaire LitQuestionnaire(const QString& fichierP)
{
    Questionnaire res;
    auto prm = etudesroute::OuvreQuestionnaire(fichierP);
    EXPECT_TRUE(prm->EstOuvert()) << fichierP.toStdString();
    for (qint32 n = 1; n <= prm->NBChamps(); ++n) {
        TVultarQuestion* q = prm->GetQuestion(n);
        const QString classe = q->ClassName();
        res.classes.insert(n, classe);
        const auto* quali = dynamic_cast<const TvultarQuali*>(q);
        const bool repondue =
            (classe == QLatin1String("TvultarQuali") && quali->NbrRep > 0 && quali->FReponses.Count() > 0) ||
            classe == QLatin1String("TvultarTexte") || classe == QLatin1String("TVultarMemoText") ||
            classe == QLatin1String("TVultarWideText") || classe == QLatin1String("TvultarQuanti") ||
            classe == QLatin1String("TvultarDate") || classe == QLatin1String("TvultarHeure");
        if (repondue && quali && quali->Ordonne)
            res.ordonnees.insert(n);
        if (repondue)
            res.repondues.insert(n, quali ? quali->FReponses.Count() : 0);
        else if (classe == QLatin1String("TvultarQuali") && quali->NbrRep == 0 && quali->Enrichie &&
                 quali->rotation && quali->classement && quali->Ordonne)
            res.transitions.insert(n);
        else if (q->GetTailleQuestion() > 0 || classe == QLatin1String("TvultarSsQuest"))
            res.autres.insert(n);
    }
    return res;
}

// The form fields of the generated pages: name -> values offered (the
// value of each radio button or check box, each option of a list).
QMap<QString, QSet<QString>> ChampsPages(const QString& dossier)
{
    QMap<QString, QSet<QString>> champs;
    static const QRegularExpression balise(QStringLiteral("<(/?)(INPUT|SELECT|TEXTAREA|OPTION)\\b([^>]*)>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nom(QStringLiteral("\\bNAME\\s*=\\s*\"([^\"]*)\""),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression valeur(QStringLiteral("\\bVALUE\\s*=\\s*\"([^\"]*)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString& f : QDir(dossier).entryList({QStringLiteral("*.HTM")}, QDir::Files)) {
        QFile fichier(QDir(dossier).filePath(f));
        if (!fichier.open(QIODevice::ReadOnly))
            continue;
        const QString page = QString::fromUtf8(fichier.readAll());
        QString liste; // the open SELECT
        for (auto m = balise.globalMatch(page); m.hasNext();) {
            const auto b = m.next();
            const QString quoi = b.captured(2).toUpper();
            const QString attributs = b.captured(3);
            if (!b.captured(1).isEmpty()) {
                if (quoi == QLatin1String("SELECT"))
                    liste.clear();
                continue;
            }
            const QString v = valeur.match(attributs).captured(1);
            if (quoi == QLatin1String("OPTION")) {
                if (!liste.isEmpty() && !v.isEmpty())
                    champs[liste].insert(v);
                continue;
            }
            const QString n = nom.match(attributs).captured(1);
            if (n.isEmpty())
                continue;
            if (quoi == QLatin1String("SELECT"))
                liste = n;
            QSet<QString>& valeurs = champs[n];
            if (!v.isEmpty() &&
                attributs.contains(QRegularExpression(QStringLiteral("TYPE\\s*=\\s*\"(RADIO|CHECKBOX)\""),
                                                      QRegularExpression::CaseInsensitiveOption)))
                valeurs.insert(v);
        }
    }
    return champs;
}

// The numbers a message of kept questions names ("12 (title), 14 (title)").
QSet<int> NumerosNommes(const QStringList& messages)
{
    QSet<int> numeros;
    static const QRegularExpression numero(QStringLiteral("(?:: |, )(\\d+) \\("));
    for (const QString& m : messages)
        for (auto i = numero.globalMatch(m); i.hasNext();)
            numeros.insert(i.next().captured(1).toInt());
    return numeros;
}

QString Liste(const QSet<int>& s)
{
    QList<int> l(s.begin(), s.end());
    std::sort(l.begin(), l.end());
    QStringList t;
    for (int n : l)
        t << QString::number(n);
    return t.join(u',');
}

// The paper form of a document laid out on A4 pages that keep to the
// reader's grid, as the design surface does.
class FormulairePapier
{
public:
    explicit FormulairePapier(const QString& dossier) : FPages(dossier)
    {
        FPanneau.resize(794, 1123);
        FPages.SetWhereToDraw(&FPanneau);
    }
    // Lays the form out; its paper options, null when the document has none.
    TOptionDocOMR* MetEnPage(TLDVNode& doc)
    {
        auto* omr = dynamic_cast<TOptionDocOMR*>(doc.ParametresOMR());
        if (!omr)
            return nullptr;
        omr->ConteneurDesPages = &FPages;
        const auto surGrille = [this](qint32 p) {
            if (p >= 0 && p < FPages.Count())
                FPages.DonnePageIdx(p)->SetRespectDistanceOMR(true);
        };
        omr->OnInitConteneurDePage = [surGrille](TObject*) { surGrille(0); };
        omr->OnNouvellePage = surGrille;
        bool modif = true;
        qint32 section = 0;
        omr->GenereDessin(modif, section);
        return omr;
    }
    // The questions drawn, page by page in the pages' order (0 for a
    // drawing of no question).
    QList<QList<int>> Dessins() const
    {
        QList<QList<int>> dessins;
        for (qint32 p = 0; p < FPages.Count(); ++p) {
            const TPageAvecPb* page = FPages.DonnePageIdx(p);
            dessins.append(QList<int>());
            for (qint32 i = 0; i < page->EnfantCount(); ++i) {
                const auto* e = dynamic_cast<const TCstmObjetDV*>(page->GetEnfant(i)->ObjSaisie());
                dessins.last().append(e ? e->NoVulQuestion() : 0);
            }
        }
        return dessins;
    }

private:
    TPanelPtbx FPanneau;
    TGPageListConception FPages;
};

struct Bilan
{
    int etudes = 0, montrees = 0, nommees = 0, transitions = 0, lecteurRefuse = 0;
    QStringList ecarts;
};

// One study with respondents beside `chemin` + ".P": converted, its pages
// generated and its paper form laid out, both judged against the classic file.
void Juge(const QString& chemin, const QString& ou, Bilan& bilan)
{
    const auto ecart = [&](const QString& texte) { bilan.ecarts.append(ou + QStringLiteral(": ") + texte); };
    const Questionnaire attendu = LitQuestionnaire(chemin + QStringLiteral(".P"));
    ScriptedMessageBoxes boites;
    TLDVNode doc;
    if (!doc.LoadVultar(chemin + QStringLiteral(".P")) || !doc.Locked()) {
        ecart(QStringLiteral("not converted as a locked study"));
        return;
    }
    ++bilan.etudes;
    // The kept questions the message must name: those holding answers that
    // respondents do not fill.
    QSet<int> aNommer;
    QSet<int> gardeesMontrees;
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (auto* k = dynamic_cast<TDVQuestionConservee*>(doc.GetObjetDV(i))) {
            if (attendu.autres.contains(k->NoVulQuestion()))
                aNommer.insert(k->NoVulQuestion());
            if (attendu.repondues.contains(k->NoVulQuestion()))
                gardeesMontrees.insert(k->NoVulQuestion());
            // Every reader of the document shows a transition through the
            // element the document gives for it.
            if (attendu.transitions.contains(k->NoVulQuestion())) {
                ++bilan.transitions;
                const TObjetDV* montre = doc.ElementMontre(k);
                if (montre == nullptr || montre->ClassName() != QLatin1String("TDVTransition"))
                    ecart(QStringLiteral("transition %1 is shown as %2")
                              .arg(k->NoVulQuestion())
                              .arg(montre ? montre->ClassName() : QStringLiteral("nothing")));
            }
        }
    bilan.montrees += int(gardeesMontrees.size());
    bilan.nommees += int(aNommer.size());
    const qsizetype avant = boites.Texts().size();
    if (!doc.SaveToFile(chemin + QStringLiteral(".fge"), false, false)) {
        ecart(QStringLiteral("the document was not saved"));
        return;
    }
    if (boites.Texts().size() != avant)
        ecart(QStringLiteral("saving said \"%1\"").arg(boites.Texts().mid(avant).join(u'|')));

    // ---- the pages
    doc.SetGenJavaExterieur(false);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    const qsizetype avantPages = boites.Texts().size();
    doc.GenereHTML(-1, false);
    const QStringList messagesPages = boites.Texts().mid(avantPages);
    if (NumerosNommes(messagesPages) != aNommer || (aNommer.isEmpty() != messagesPages.isEmpty()))
        ecart(QStringLiteral("pages: named %1, expected %2 (%3)")
                  .arg(Liste(NumerosNommes(messagesPages)), Liste(aNommer), messagesPages.join(u'|')));
    const QMap<QString, QSet<QString>> champs = ChampsPages(QFileInfo(chemin).absolutePath());
    for (auto q = attendu.repondues.cbegin(); q != attendu.repondues.cend(); ++q) {
        const QString nom = QStringLiteral("Q%1").arg(q.key());
        QSet<QString> codes;
        bool vu = false;
        for (auto c = champs.cbegin(); c != champs.cend(); ++c)
            if (c.key() == nom ||
                (c.key().startsWith(nom + u'R') && c.key().mid(nom.size() + 1).toInt() > 0)) {
                vu = true;
                codes.unite(c.value());
                if (attendu.ordonnees.contains(q.key()) && c.key() != nom)
                    codes.insert(c.key().mid(nom.size() + 1));
            }
        if (!vu) {
            ecart(QStringLiteral("question %1 (%2) has no field in the pages")
                      .arg(q.key())
                      .arg(attendu.classes.value(q.key())));
            continue;
        }
        for (int code = 1; code <= q.value(); ++code)
            if (!codes.contains(QString::number(code))) {
                ecart(QStringLiteral("question %1: code %2 of %3 is not offered in the pages")
                          .arg(q.key())
                          .arg(code)
                          .arg(q.value()));
                break;
            }
    }

    // ---- the paper form
    FormulairePapier formulaire(QFileInfo(chemin).absolutePath());
    const qsizetype avantPapier = boites.Texts().size();
    TOptionDocOMR* omr = formulaire.MetEnPage(doc);
    if (!omr) {
        ecart(QStringLiteral("no paper options"));
        return;
    }
    const QStringList messagesPapier = boites.Texts().mid(avantPapier);
    if (NumerosNommes(messagesPapier) != aNommer || (aNommer.isEmpty() != messagesPapier.isEmpty()))
        ecart(QStringLiteral("paper: named %1, expected %2 (%3)")
                  .arg(Liste(NumerosNommes(messagesPapier)), Liste(aNommer), messagesPapier.join(u'|')));
    const QList<QList<int>> dessins = formulaire.Dessins();
    QSet<int> dessinees;
    for (const QList<int>& page : dessins)
        for (int q : page)
            if (q != 0)
                dessinees.insert(q);
    // The reader's box map: for each drawing of each page, its boxes (or
    // "@TEXTE" and the writing frame) closed by "@END"; "@PAGE" between
    // pages. The reader codes at most 61 answers per question: with a
    // question of more, ordinary or kept, the reader files are refused,
    // naming it.
    QMap<int, QStringList> boitesLues;
    int refusee = 0;
    try {
        omr->GenereSCA(false);
    } catch (const Exception& ex) {
        static const QRegularExpression question(
            QStringLiteral("^La question (\\d+) « .* a plus de 61 réponses"));
        refusee = question.match(ex.Message()).captured(1).toInt();
        ++bilan.lecteurRefuse;
        if (attendu.repondues.value(refusee) <= 61)
            ecart(QStringLiteral("the reader files were refused: %1").arg(ex.Message()));
    }
    QFile sca(chemin + QStringLiteral(".SCA"));
    if (refusee == 0) {
        if (!sca.open(QIODevice::ReadOnly)) {
            ecart(QStringLiteral("no box map"));
        } else {
            QList<QList<QStringList>> groupes{{}};
            QStringList groupe;
            for (QByteArray l : sca.readAll().split('\n')) {
                l = l.trimmed();
                if (l == "@PAGE")
                    groupes.append(QList<QStringList>());
                else if (l == "@END")
                    groupes.last().append(std::exchange(groupe, {}));
                else if (!l.isEmpty())
                    groupe.append(QString::fromLatin1(l));
            }
            for (qsizetype p = 0; p < groupes.size() && p < dessins.size(); ++p)
                if (groupes.at(p).size() != dessins.at(p).size())
                    ecart(QStringLiteral("page %1: %2 drawings, %3 in the box map")
                              .arg(p + 1)
                              .arg(dessins.at(p).size())
                              .arg(groupes.at(p).size()));
                else
                    for (qsizetype i = 0; i < groupes.at(p).size(); ++i)
                        boitesLues[dessins.at(p).at(i)] += groupes.at(p).at(i);
            if (groupes.size() != dessins.size())
                ecart(QStringLiteral("%1 pages, %2 in the box map").arg(dessins.size()).arg(groupes.size()));
        }
    }
    for (auto q = attendu.repondues.cbegin(); q != attendu.repondues.cend(); ++q) {
        const QString quoi =
            QStringLiteral("question %1 (%2)").arg(q.key()).arg(attendu.classes.value(q.key()));
        const QStringList b = boitesLues.value(q.key());
        if (!dessinees.contains(q.key()))
            ecart(quoi + QStringLiteral(" is not drawn on the paper form"));
        else if (refusee != 0)
            continue;
        else if (q.value() > 0 && b.size() != q.value())
            // A closed question: one box per label.
            ecart(quoi +
                  QStringLiteral(": %1 boxes in the box map for %2 labels").arg(b.size()).arg(q.value()));
        else if (q.value() == 0 && b.isEmpty())
            ecart(quoi + QStringLiteral(" has nothing in the box map"));
    }
    const QStringList autres = boites.Texts().mid(avantPapier + messagesPapier.size());
    if (!autres.isEmpty())
        ecart(QStringLiteral("other messages: %1").arg(autres.join(u'|')));
}

class QuestionsConservees : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        EnregistreEmetteursPages();
        EnregistreDessins();
    }
};

} // namespace

TEST_F(QuestionsConservees, EveryQuestionRespondentsAnswerIsInThePagesAndOnThePaperForm)
{
    const quint64 graine = tirage::Graine(20261214u);
    const int etudes = tirage::Tours(16);
    tirage::Annonce(graine, etudes);
    Bilan bilan;
    for (int i = 0; i < etudes; ++i) {
        const quint64 g = graine + quint64(i);
        etudesroute::Generateur alea(tirage::Germe32(g));
        const int version = std::array{21, 22, 23}[size_t(alea.Entre(0, 2))];
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        const QString ou =
            QStringLiteral("%1 (version %2)").arg(QString::fromStdString(tirage::Rejoue(g))).arg(version);
        if (!alea.Etude(chemin, version)) {
            bilan.ecarts.append(ou + QStringLiteral(": the study could not be written"));
            continue;
        }
        Juge(chemin, ou, bilan);
    }
    std::printf(
        "[ kept     ] %d studies, %d kept questions shown, %d named, %d kept transitions, reader files "
        "refused for %d (a question of more than 61 answers), %lld differences\n",
        bilan.etudes, bilan.montrees, bilan.nommees, bilan.transitions, bilan.lecteurRefuse,
        static_cast<long long>(bilan.ecarts.size()));
    EXPECT_EQ(bilan.etudes, etudes);
    EXPECT_GT(bilan.montrees, 0);
    EXPECT_TRUE(bilan.ecarts.isEmpty()) << bilan.ecarts.mid(0, 40).join(u'\n').toStdString();
}

// A sub-questionnaire call has no cell and nothing to show: it is named; the
// linked cells and the closed question of 300 labels beside it are shown.
TEST_F(QuestionsConservees, ASubQuestionnaireCallIsNamedAndTheOthersShown)
{
    for (const quint8 version : {quint8(21), quint8(22), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        TvultarParam prm;
        prm.SetVersion(version);
        prm.SetNom(chemin);
        auto texte = [](const QString& titre, int largeur) {
            auto q = New<TvultarTexte>();
            q->NbrRep = 1;
            q->Champ = largeur;
            q->FTitre.Add(titre);
            return q;
        };
        prm.AjouteVraiChamps(texte(QStringLiteral("Adresse"), 10));
        prm.AjouteVraiChamps(texte(QStringLiteral("{LINK}"), 5));
        prm.AjouteVraiChamps(texte(QStringLiteral("{LINK}"), 20));
        auto marque = New<TvultarQuali>();
        marque->NbrRep = 1;
        marque->FTitre.Add(QStringLiteral("Marque"));
        for (int i = 1; i <= 300; ++i)
            marque->FReponses.Add(QStringLiteral("Marque %1").arg(i));
        prm.AjouteVraiChamps(std::move(marque));
        auto ss = New<TvultarSsQuest>();
        ss->FTitre.Add(QStringLiteral("Enfants"));
        ss->SetNom(QStringLiteral("ENFANTS.P"));
        ss->SetRepetition(2);
        prm.AjouteVraiChamps(std::move(ss));
        prm.AjouteVraiChamps(texte(QStringLiteral("Commentaire"), 30));
        prm.sauvegarde(version);
        {
            QFile donnees(chemin + QStringLiteral(".S01"));
            ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
        }
        Bilan bilan;
        Juge(chemin, QStringLiteral("version %1").arg(version), bilan);
        EXPECT_EQ(bilan.etudes, 1);
        EXPECT_EQ(bilan.nommees, 1);
        // The linked cells at least; the closed question of 300 labels is an
        // ordinary one where the old layout holds it as it is.
        EXPECT_GE(bilan.montrees, 2);
        EXPECT_TRUE(bilan.ecarts.isEmpty()) << bilan.ecarts.join(u'\n').toStdString();
    }
}

// A table of questions writes its rows itself, from its own elements: a kept
// closed question inside one (here answered in order, rotated, ranked,
// enriched, as many answers as labels) is not among them, and is named.
TEST_F(QuestionsConservees, AKeptQuestionInsideATableIsNamed)
{
    for (const quint8 version : {quint8(21), quint8(22), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        TvultarParam prm;
        prm.SetVersion(version);
        prm.SetNom(chemin);
        const auto fermee = [](const QString& titre, const QStringList& libelles) {
            auto q = New<TvultarQuali>();
            q->FTitre.Add(titre);
            for (const QString& l : libelles)
                q->FReponses.Add(l);
            q->NbrRep = quint8(libelles.size());
            return q;
        };
        // The same label twice, in another case: the question is kept.
        auto marque = fermee(QStringLiteral("Marque"),
                             {QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("ROUGE")});
        marque->Enrichie = marque->Ordonne = marque->rotation = marque->classement = true;
        marque->TypeTableau = 1;
        marque->FTableau.Add(QStringLiteral("Vos marques"));
        prm.AjouteVraiChamps(std::move(marque));
        auto couleur = fermee(QStringLiteral("Couleur"), {QStringLiteral("Rouge"), QStringLiteral("Vert")});
        couleur->TypeTableau = 2;
        prm.AjouteVraiChamps(std::move(couleur));
        prm.sauvegarde(version);
        {
            QFile donnees(chemin + QStringLiteral(".S01"));
            ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
        }
        ScriptedMessageBoxes boites;
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
        ASSERT_TRUE(doc.Locked());
        ASSERT_NE(
            dynamic_cast<const TDVQuestionConservee*>(doc.GetObjetDV(doc.IndexOfNoVulQuestion(1, nullptr))),
            nullptr);
        const QStringList nommees = doc.QuestionsConserveesNonMontrees();
        ASSERT_EQ(nommees.size(), 1) << nommees.join(u'|').toStdString();
        EXPECT_TRUE(nommees.at(0).startsWith(QStringLiteral("1 (Marque)")));
        ASSERT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), false, false));
        doc.SetGenJavaExterieur(false);
        doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
        doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
        doc.GenereHTML(-1, false);
        ASSERT_EQ(boites.Texts().size(), 1);
        EXPECT_EQ(NumerosNommes(boites.Texts()), QSet<int>{1});
    }
}

// The element shown for a kept question is built once for what the kept
// definition and the document say: asked again, the same element; after a
// new help text, a new one that carries it.
TEST_F(QuestionsConservees, TheShownElementFollowsTheDocumentAndStaysTheSameOtherwise)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        TvultarParam prm;
        prm.SetVersion(version);
        prm.SetNom(chemin);
        auto marque = New<TvultarQuali>();
        marque->FTitre.Add(QStringLiteral("Marque"));
        for (const char* l : {"Rouge", "Vert", "ROUGE"})
            marque->FReponses.Add(QString::fromLatin1(l));
        marque->NbrRep = 1;
        prm.AjouteVraiChamps(std::move(marque));
        prm.sauvegarde(version);
        {
            QFile donnees(chemin + QStringLiteral(".S01"));
            ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
        }
        ScriptedMessageBoxes boites;
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
        auto* gardee =
            dynamic_cast<TDVQuestionConservee*>(doc.GetObjetDV(doc.IndexOfNoVulQuestion(1, nullptr)));
        ASSERT_NE(gardee, nullptr);
        TObjetDV* montre = doc.ElementMontre(gardee);
        ASSERT_NE(montre, nullptr);
        EXPECT_EQ(doc.ElementMontre(gardee), montre);
        gardee->SetFenAide({QStringLiteral("Une marque")});
        TObjetDV* apres = doc.ElementMontre(gardee);
        ASSERT_NE(apres, nullptr);
        EXPECT_NE(apres, montre);
        EXPECT_EQ(dynamic_cast<TObjetDVBase*>(apres)->FenAide(), QStringList{QStringLiteral("Une marque")});
        EXPECT_EQ(doc.ElementMontre(gardee), apres);
    }
}

// A merge field put as a drawing's default ("@marque") takes the merged
// file's value on the paper form, and comes back after: for a kept question
// too, whose drawing is its shown element's.
TEST_F(QuestionsConservees, AMergeFieldReachesAKeptQuestionsDrawing)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        TvultarParam prm;
        prm.SetVersion(version);
        prm.SetNom(chemin);
        auto marque = New<TvultarQuali>();
        marque->FTitre.Add(QStringLiteral("Marque"));
        // The same label twice, in another case: the question is kept.
        for (const char* l : {"Rouge", "Vert", "ROUGE"})
            marque->FReponses.Add(QString::fromLatin1(l));
        marque->NbrRep = 1;
        prm.AjouteVraiChamps(std::move(marque));
        prm.sauvegarde(version);
        {
            QFile donnees(chemin + QStringLiteral(".S01"));
            ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
        }
        ScriptedMessageBoxes boites;
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
        const int index = doc.IndexOfNoVulQuestion(1, nullptr);
        ASSERT_NE(dynamic_cast<TDVQuestionConservee*>(doc.GetObjetDV(index)), nullptr);
        FormulairePapier formulaire(dir.path());
        TOptionDocOMR* omr = formulaire.MetEnPage(doc);
        ASSERT_NE(omr, nullptr);
        TObjetDV* montre = doc.ElementMontre(doc.GetObjetDV(index));
        ASSERT_NE(montre, nullptr);
        auto* jeu = dynamic_cast<TPropAppliOMR*>(montre->PropAppliOMR());
        ASSERT_NE(jeu, nullptr);
        TOMR_GCustom* dessin = jeu->ObjetDessin();
        auto* defaut = dynamic_cast<IValeurDefautDessin*>(dessin);
        ASSERT_NE(defaut, nullptr);
        dessin->MajValeurDefaut(QStringLiteral("@marque"));
        QList<std::pair<QString, qint32>> references;
        omr->LoadFusionPanel({QStringLiteral("[NOM]"), QStringLiteral("[MARQUE]")},
                             {QStringLiteral("Dupont"), QStringLiteral("2")}, references);
        EXPECT_EQ(defaut->ValeurDefautDessin().toStdString(), "2");
        EXPECT_EQ(references, (QList<std::pair<QString, qint32>>{{QStringLiteral("@marque"), index}}));
        omr->LoadFusionPanel_RemetAncienneValeurs(references);
        EXPECT_EQ(defaut->ValeurDefautDessin(), QStringLiteral("@marque"));
    }
}

namespace {

// What the pages and the paper form make of a study with a transition
// screen, and what the document gives for the screen.
struct RenduTransition
{
    QString classeElement; // the document's own element of the screen
    QString classeMontree; // the element shown for it
    QString texte, image;  // the screen's files, by name
    qint32 suivante = -1;
    QStringList messages;
    QString pages; // every generated page, the generation stamp and date left out
    QList<QList<int>> dessins;
};

// Q1 a text, Q2 a transition screen (a text, a picture, Q3 next), Q3 a
// number, written in `version` into `dossier`, with an empty data file when
// `donnees` (its document then keeps the questions whole); converted, its
// pages generated and its paper form laid out.
RenduTransition RendTransition(const QString& dossier, quint8 version, bool donnees)
{
    RenduTransition r;
    const QString chemin = QDir(dossier).filePath(QStringLiteral("ENQ"));
    {
        TvultarParam prm;
        prm.SetVersion(version);
        prm.SetNom(chemin);
        prm.SetGereStx(true);
        prm.SetFichierStx(true);
        auto nom = New<TvultarTexte>();
        nom->FTitre.Add(QStringLiteral("Votre nom ?"));
        nom->NbrRep = 1;
        nom->Champ = 20;
        prm.AjouteVraiChamps(std::move(nom));
        auto ecran = New<TvultarQuali>();
        ecran->FTitre.Add(QStringLiteral("Deuxième partie"));
        ecran->Enrichie = ecran->rotation = ecran->classement = ecran->Ordonne = true;
        auto item = std::make_unique<TStxTransition>();
        item->FichierText = QStringLiteral("partie2.txt");
        item->FichierImage = QStringLiteral("partie2.png");
        item->QNext = 3;
        ecran->AjouteStx(0, std::move(item));
        prm.AjouteVraiChamps(std::move(ecran));
        auto age = New<TvultarQuanti>();
        age->FTitre.Add(QStringLiteral("Votre âge ?"));
        age->max = 99;
        age->NbrCar = 2;
        age->MajFormat();
        prm.AjouteVraiChamps(std::move(age));
        prm.sauvegarde(version);
    }
    QFile texte(QDir(dossier).filePath(QStringLiteral("partie2.txt")));
    EXPECT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("Merci, passons aux transports.");
    texte.close();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(QDir(dossier).filePath(QStringLiteral("partie2.png"))));
    if (donnees) {
        QFile f(chemin + QStringLiteral(".S01"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }

    ScriptedMessageBoxes boites;
    TLDVNode doc;
    EXPECT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
    EXPECT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), false, false));
    TObjetDV* element = doc.GetObjetDV(doc.IndexOfNoVulQuestion(2, nullptr));
    r.classeElement = element->ClassName();
    if (const auto* ecran = dynamic_cast<const TDVTransition*>(doc.ElementMontre(element))) {
        r.classeMontree = ecran->ClassName();
        r.texte = QFileInfo(ecran->FichierText()).fileName();
        r.image = QFileInfo(ecran->FichierImage()).fileName();
        r.suivante = ecran->QNext();
    }

    doc.SetGenJavaExterieur(false);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.GenereHTML(-1, false);
    // The generation's stamp and its date and time (which a second may
    // separate between the two studies) say nothing of the questions.
    static const QRegularExpression estampille(
        QStringLiteral("<INPUT TYPE=HIDDEN NAME=1 VALUE=\"[0-9A-F]*\">|"
                       "<META name=\"MFDategen\" content=\"[^\"]*\">"));
    for (const QString& f : QDir(dossier).entryList({QStringLiteral("*.HTM")}, QDir::Files, QDir::Name)) {
        QFile page(QDir(dossier).filePath(f));
        EXPECT_TRUE(page.open(QIODevice::ReadOnly));
        r.pages +=
            f + u'\n' + QString::fromUtf8(page.readAll()).remove(estampille).replace(dossier, QString());
    }
    FormulairePapier formulaire(dossier);
    EXPECT_NE(formulaire.MetEnPage(doc), nullptr);
    r.dessins = formulaire.Dessins();
    r.messages = boites.Texts();
    return r;
}

// The first line where two texts differ, both sides, to say where.
std::string PremiereDifference(const QString& a, const QString& b)
{
    const QStringList la = a.split(u'\n'), lb = b.split(u'\n');
    for (qsizetype i = 0; i < qMax(la.size(), lb.size()); ++i) {
        const QString x = la.value(i), y = lb.value(i);
        if (x != y)
            return QStringLiteral("line %1: «%2» against «%3»").arg(i + 1).arg(x, y).toStdString();
    }
    return std::string();
}

} // namespace

// A transition screen in a study that holds respondents is kept whole by the
// document; every reader of the document must still see it as the screen it
// is, as in a study without respondents: the same screen for the entry
// windows, the same pages and paper form, and nothing named, a transition
// holding no answer.
TEST_F(QuestionsConservees, AKeptTransitionIsTheTransitionItIs)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir sans, avec;
        const RenduTransition ordinaire = RendTransition(sans.path(), version, false);
        const RenduTransition gardee = RendTransition(avec.path(), version, true);
        ASSERT_EQ(ordinaire.classeElement, QStringLiteral("TDVTransition"));
        ASSERT_EQ(gardee.classeElement, QStringLiteral("TDVQuestionConservee"));

        // The screen as the entry windows get it: class, files, next question.
        const auto ecran = [](const RenduTransition& r) {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(r.classeMontree, r.texte, r.image)
                .arg(r.suivante)
                .toStdString();
        };
        EXPECT_EQ(ecran(ordinaire), "TDVTransition partie2.txt partie2.png 3");
        EXPECT_EQ(ecran(gardee), ecran(ordinaire));
        EXPECT_EQ(ordinaire.messages.join(u'|').toStdString(), "");
        EXPECT_EQ(gardee.messages.join(u'|').toStdString(), "");
        EXPECT_FALSE(ordinaire.pages.isEmpty());
        EXPECT_TRUE(gardee.pages == ordinaire.pages) << "the pages differ: " << PremiereDifference(gardee.pages, ordinaire.pages);
        // Q1 and Q3 drawn; the screen has no paper drawing, kept or not.
        EXPECT_EQ(ordinaire.dessins, (QList<QList<int>>{{1, 3}}));
        EXPECT_EQ(gardee.dessins, ordinaire.dessins);
    }
}
