// Three closed questions on one printed page: painted by layer at 600 dpi
// into a PDF, rasterised, and their boxes found where the reader lines put
// them; the set records bring the same boxes back. Then the same questions
// in a survey document: laid out by the document, its reader files written,
// saved and opened again.
#include "dessinsessai.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpanelptbx.h"
#include "platform/tmemorystream.h"
#include "support/outilsexternes.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/model/registersurveymodel.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

struct CaseLue
{
    qint32 colonne, ligne;
    bool operator==(const CaseLue&) const = default;
};

class RoutePapier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        options = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
        ASSERT_NE(options, nullptr);
        // The page is one of the lists these options lay out, whatever
        // other option documents the program registered.
        page->FOwner = &liste;
        options->ConteneurDesPages = &liste;
        questions.push_back(
            QualiEssai(&document, QStringLiteral("Sexe"),
                       {QStringLiteral("Homme"), QStringLiteral("Femme"), QStringLiteral("Autre")}));
        questions.push_back(
            QualiEssai(&document, QStringLiteral("Fumeur"),
                       {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Parfois")}));
        questions.push_back(QualiEssai(&document, QStringLiteral("Région"),
                                       {QStringLiteral("Nord"), QStringLiteral("Sud"), QStringLiteral("Est"),
                                        QStringLiteral("Ouest"), QStringLiteral("Centre")}));
        JeuQuali(*questions.back())->SetNombreDeColonnes(2);
    }

    // Each question under the previous one, from the top margin.
    QList<TOMR_GQuestion*> Dispose()
    {
        QList<TOMR_GQuestion*> res;
        qint32 haut = -1;
        for (auto& q : questions) {
            auto* d = dynamic_cast<TOMR_GQuestion*>(JeuQuali(*q)->GetDessin(page.get(), 0));
            EXPECT_NE(d, nullptr);
            page->AjouteEnfant(d);
            if (haut >= 0 && JeuQuali(*q)->ChangerPositionDessin)
                d->SetHaut(haut);
            haut = d->Bas();
            res.append(d);
        }
        return res;
    }

    static QList<CaseLue> Cases(const QList<TOMR_GQuestion*>& Qs)
    {
        QList<CaseLue> res;
        for (const TOMR_GQuestion* q : Qs)
            for (const TOMR_GReponse* r : q->Groupe()->Reponses())
                res.append({r->LeRectAUR()->DonneAURX(), r->LeRectAUR()->DonneAURY(true)});
        return res;
    }

    TLDVNode document;
    TOptionDocOMR* options = nullptr;
    TGPageListConception liste{QDir::tempPath()};
    std::unique_ptr<TPageAvecPbOMR> page;
    std::vector<std::unique_ptr<TDVQuali>> questions;
};

// Ink within two pixels of (x, y): the rasteriser may round an edge either way.
bool EncreAutour(const QImage& Image, int x, int y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (Image.rect().contains(x + dx, y + dy) && EncreEssai(Image, x + dx, y + dy))
                return true;
    return false;
}

} // namespace

TEST_F(RoutePapier, CasesImprimeesOuLeLecteurLesAttend)
{
    if (!OutilPresent(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QList<TOMR_GQuestion*> qs = Dispose();
    ASSERT_EQ(qs.size(), 3);

    EXPECT_EQ(qs.at(0)->DonneAUR1().section(QLatin1Char('|'), 0, 0),
              QStringLiteral("FIELDXY 0 1 2 37 1 1 @ FF VER RIGHT 0 0 1 3 1"));
    EXPECT_TRUE(qs.at(0)->DonneAUR1().endsWith(QStringLiteral("TABLEA @,*¤123")));
    EXPECT_TRUE(qs.at(1)->DonneAUR1().endsWith(QStringLiteral("TABLEA @,*¤123")));
    EXPECT_TRUE(qs.at(2)->DonneAUR1().section(QStringLiteral("¤"), 1).startsWith(QStringLiteral("135")));
    QStringList sca;
    page->DonneSCA(sca, 0, 0, false);
    EXPECT_EQ(sca.size(), 3 + 3 + 5 + 3);
    EXPECT_EQ(sca.count(QStringLiteral("@END")), 3);

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString pdf = dossier.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        page->DessineDessins(cv, 600, 0, 0, TRect{0, 0, 4961, 7016});
    }
    const QString base = dossier.filePath(QStringLiteral("page"));
    // The upper third of the page holds the three questions.
    const QString erreur = LanceOutil(QStringLiteral("pdftoppm"),
                                      {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                                       QStringLiteral("-W"), QStringLiteral("4961"), QStringLiteral("-H"),
                                       QStringLiteral("2400"), QStringLiteral("-png"),
                                       QStringLiteral("-singlefile"), pdf, base});
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    QImageReader lecteur(base + QStringLiteral(".png"));
    QImage image = lecteur.read();
    ASSERT_FALSE(image.isNull()) << lecteur.errorString().toStdString();

    // Each box where its reader column and row say: the column counts from
    // the right edge, the row from the top margin, the box centred in it.
    for (const CaseLue& c : Cases(qs)) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.colonne).arg(c.ligne).toStdString());
        const qint32 gauche = 21000 - 1335 - 300 - (c.colonne - 1) * 508;
        const qint32 haut = 1500 + (c.ligne - 1) * 400 + 125;
        const int x0 = CentiemeVersPixel(gauche, 600), x1 = CentiemeVersPixel(gauche + 300, 600) - 1;
        const int y0 = CentiemeVersPixel(haut, 600), y1 = CentiemeVersPixel(haut + 150, 600) - 1;
        EXPECT_TRUE(EncreAutour(image, (x0 + x1) / 2, y0));
        EXPECT_TRUE(EncreAutour(image, (x0 + x1) / 2, y1));
        EXPECT_TRUE(EncreAutour(image, x0, (y0 + y1) / 2));
        EXPECT_TRUE(EncreAutour(image, x1, (y0 + y1) / 2));
        EXPECT_FALSE(EncreEssai(image, (x0 + x1) / 2, (y0 + y1) / 2));
    }
}

TEST_F(RoutePapier, MemesCasesApresRelectureSansMiseEnPageAuto)
{
    QList<TOMR_GQuestion*> qs = Dispose();
    qs.at(1)->SetHaut(qs.at(1)->Haut() + 800);
    qs.at(2)->SetHaut(qs.at(2)->Haut() + 800);
    const QList<CaseLue> avant = Cases(qs);
    std::vector<QByteArray> jeux;
    for (auto& q : questions) {
        TMemoryStream s;
        JeuQuali(*q)->SaveToStream(s);
        jeux.push_back(s.Data());
    }
    page->ClearEnfant();

    options->SetMiseEnPageAuto(false);
    for (size_t i = 0; i < questions.size(); ++i) {
        TMemoryStream s(jeux.at(i));
        JeuQuali(*questions.at(i))->LoadFromStream(s);
    }
    const QList<TOMR_GQuestion*> relues = Dispose();
    for (auto& q : questions)
        EXPECT_FALSE(JeuQuali(*q)->ChangerPositionDessin);
    EXPECT_EQ(Cases(relues), avant);
}

// ---- the same three questions in a survey document, laid out by the document's own layout, the
// reader files written, the document saved and opened again

namespace {

// The reader-grid place of a box: its column counted from the right edge
// (recto), its row from the top margin; (left, row top) in hundredths of a
// millimetre.
QPoint PlaceGrille(const TPageAvecPb& Page, const CaseLue& C)
{
    return {Page.TailleHorizontalReel() - Page.MargeDroiteIMP() - Page.WidthRectAUR() -
                (C.colonne - 1) * Page.IncX(),
            Page.MargeHaut() + (C.ligne - 1) * Page.IncY()};
}

class RouteDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        EnregistreDessins();
        ASSERT_TRUE(dossier.isValid());
        document.SetFichier(dossier.filePath(QStringLiteral("ROUTE.dvs")));
        for (const auto& [titre, reponses] :
             {std::pair{QStringLiteral("Sexe"), QStringList{QStringLiteral("Homme"), QStringLiteral("Femme"),
                                                            QStringLiteral("Autre")}},
              std::pair{QStringLiteral("Fumeur"),
                        QStringList{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Parfois")}},
              std::pair{QStringLiteral("Région"),
                        QStringList{QStringLiteral("Nord"), QStringLiteral("Sud"), QStringLiteral("Est"),
                                    QStringLiteral("Ouest"), QStringLiteral("Centre")}}})
            document.AddObjetDV(QualiEssai(&document, titre, reponses));
        document.AddObjetDV(CreateObjetDV<TDVReponse>(&document));
        JeuQuali(*Question(document, 2))->SetNombreDeColonnes(2);
        panneau.resize(794, 1123);
        pages.SetWhereToDraw(&panneau);
    }

    static TDVQuali* Question(const TLDVNode& Document, int Rang)
    {
        int n = 0;
        for (int i = 0; i < Document.Count(); ++i)
            if (auto* q = dynamic_cast<TDVQuali*>(Document.GetObjetDV(i)); q && n++ == Rang)
                return q;
        return nullptr;
    }

    // Lays the document out on Pages through its own layout; the question
    // drawings in document order.
    static QList<TOMR_GQuestion*> Genere(TLDVNode& Document, TGPageListConception& Pages)
    {
        auto* omr = dynamic_cast<TOptionDocOMR*>(Document.ParametresOMR());
        EXPECT_NE(omr, nullptr);
        if (omr == nullptr)
            return {};
        omr->ConteneurDesPages = &Pages;
        // The owner of the pages keeps them on the reader grid, as the
        // design window does.
        const auto surGrille = [&Pages](qint32 p) {
            if (p >= 0 && p < Pages.Count())
                Pages.DonnePageIdx(p)->SetRespectDistanceOMR(true);
        };
        omr->OnInitConteneurDePage = [surGrille](TObject*) { surGrille(0); };
        omr->OnNouvellePage = surGrille;
        bool modif = true;
        qint32 section = 0;
        omr->GenereDessin(modif, section);
        QList<TOMR_GQuestion*> res;
        for (int r = 0; r < 3; ++r) {
            TDVQuali* q = Question(Document, r);
            auto* d = q ? dynamic_cast<TOMR_GQuestion*>(JeuQuali(*q)->ObjetDessin()) : nullptr;
            EXPECT_NE(d, nullptr) << r;
            if (d)
                res.append(d);
        }
        return res;
    }

    // Boxes by question, each as its reader column and row.
    static QList<QList<CaseLue>> CasesParQuestion(const QList<TOMR_GQuestion*>& Qs)
    {
        QList<QList<CaseLue>> res;
        for (const TOMR_GQuestion* q : Qs) {
            res.append(QList<CaseLue>());
            for (const TOMR_GReponse* r : q->Groupe()->Reponses())
                res.last().append({r->LeRectAUR()->DonneAURX(), r->LeRectAUR()->DonneAURY(true)});
        }
        return res;
    }

    // The reader file's lines, CR LF each.
    QList<QByteArray> LignesFichier(const QString& Extension)
    {
        QFile f(dossier.filePath(QStringLiteral("ROUTE") + Extension));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Extension.toStdString();
        QList<QByteArray> l = f.readAll().split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        for (QByteArray& x : l)
            if (x.endsWith('\r'))
                x.chop(1);
        return l;
    }

    QTemporaryDir dossier;
    TLDVNode document;
    TPanelPtbx panneau;
    TGPageListConception pages{QDir::tempPath()};
};

} // namespace

TEST_F(RouteDocument, LaidOutPrintedReadAndReopened)
{
    const QList<TOMR_GQuestion*> qs = Genere(document, pages);
    ASSERT_EQ(qs.size(), 3);
    ASSERT_EQ(pages.Count(), 1);
    TPageAvecPb* page = pages.DonnePageIdx(0);
    for (TOMR_GQuestion* q : qs)
        EXPECT_EQ(q->NumPage(), 0);
    const QList<QList<CaseLue>> cases = CasesParQuestion(qs);
    ASSERT_EQ(cases.size(), 3);
    EXPECT_EQ(cases.at(0).size(), 3);
    EXPECT_EQ(cases.at(1).size(), 3);
    ASSERT_EQ(cases.at(2).size(), 5);
    // The first question at the top margin, its answers down one column;
    // the next questions below, none sharing a row with another.
    EXPECT_EQ(cases.at(0), (QList<CaseLue>{{37, 2}, {37, 3}, {37, 4}}));
    EXPECT_GT(cases.at(1).first().ligne, cases.at(0).last().ligne);
    EXPECT_GT(cases.at(2).first().ligne, cases.at(1).last().ligne);
    // Five answers over two columns: 1, 3, 5 in the first, 2, 4 beside them.
    const QList<CaseLue>& region = cases.at(2);
    EXPECT_EQ(region.at(0).colonne, region.at(2).colonne);
    EXPECT_EQ(region.at(0).colonne, region.at(4).colonne);
    EXPECT_EQ(region.at(1).colonne, region.at(3).colonne);
    EXPECT_LT(region.at(1).colonne, region.at(0).colonne);
    EXPECT_EQ(region.at(1).ligne, region.at(0).ligne);
    EXPECT_EQ(region.at(2).ligne, region.at(0).ligne + 1);
    EXPECT_EQ(region.at(4).ligne, region.at(0).ligne + 2);

    // Reader program: the first question's field line with its table
    // numbered; one table for the two questions of three answers, another
    // for the question over two columns.
    auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
    omr->GenereAUR(&pages, false);
    const QList<QByteArray> aur = LignesFichier(QStringLiteral(".AUR"));
    QList<QByteArray> champs;
    for (const QByteArray& l : aur)
        if (l.startsWith("FIELDXY 0 "))
            champs.append(l);
    ASSERT_EQ(champs.size(), 3) << aur.join('\n').toStdString();
    EXPECT_EQ(champs.at(0), QByteArray("FIELDXY 0 1 2 37 1 1 10 FF VER RIGHT 0 0 1 3 1"));
    EXPECT_TRUE(champs.at(1).contains(" 10 FF ")) << champs.at(1).toStdString();
    EXPECT_TRUE(champs.at(2).contains(" 11 FF ")) << champs.at(2).toStdString();
    EXPECT_EQ(aur.count("TABLEA 10,*"), 1);
    EXPECT_EQ(aur.count("TABLEA 11,*"), 1);
    const qsizetype table10 = aur.indexOf("TABLEA 10,*");
    ASSERT_GE(table10, 0);
    EXPECT_EQ(aur.value(table10 + 1), QByteArray("123"));
    const qsizetype table11 = aur.indexOf("TABLEA 11,*");
    ASSERT_GE(table11, 0);
    EXPECT_TRUE(aur.value(table11 + 1).startsWith("135")) << aur.value(table11 + 1).toStdString();

    // Box map: every box at its grid place, relative to the landmarks, each
    // question closed by "@END".
    omr->GenereSCA(false);
    QList<QByteArray> attendu;
    for (const QList<CaseLue>& question : cases) {
        for (const CaseLue& c : question) {
            const QPoint p = PlaceGrille(*page, c);
            attendu.append(QByteArray::number(ArrondiPair(p.x() / 10.0) -
                                              ArrondiPair(page->FEcartRepereBordLarge / 10.0)) +
                           ',' +
                           QByteArray::number(ArrondiPair(p.y() / 10.0) -
                                              ArrondiPair(page->FEcartRepereBordLong / 10.0)));
        }
        attendu.append("@END");
    }
    EXPECT_EQ(LignesFichier(QStringLiteral(".SCA")), attendu);

    // Painted by layer at 600 dpi into an A4 PDF without margins and
    // rasterised: each box's outline where its reader column and row put
    // it, its inside blank.
    if (OutilPresent(QStringLiteral("pdftoppm"))) {
        const QString pdf = dossier.filePath(QStringLiteral("page.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            writer.setPageLayout(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter painter(&writer);
            TCanvas canvas(painter);
            TMarlCanvas cv(&canvas);
            page->DessineDessins(cv, 600, 0, 0, TRect{0, 0, 4961, 7016});
        }
        const qint32 basCases = PlaceGrille(*page, region.last()).y() + page->IncY();
        const QString base = dossier.filePath(QStringLiteral("page"));
        const QString erreur = LanceOutil(
            QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                                         QStringLiteral("-W"), QStringLiteral("4961"), QStringLiteral("-H"),
                                         QString::number(CentiemeVersPixel(basCases, 600) + 50),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
        ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
        QImageReader lecteur(base + QStringLiteral(".png"));
        const QImage image = lecteur.read();
        ASSERT_FALSE(image.isNull()) << lecteur.errorString().toStdString();
        const qint32 decalage = (page->IncY() - page->HeightRectAUR()) / 2;
        for (const QList<CaseLue>& question : cases)
            for (const CaseLue& c : question) {
                SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.colonne).arg(c.ligne).toStdString());
                const QPoint p = PlaceGrille(*page, c);
                const int x0 = CentiemeVersPixel(p.x(), 600);
                const int x1 = CentiemeVersPixel(p.x() + page->WidthRectAUR(), 600) - 1;
                const int y0 = CentiemeVersPixel(p.y() + decalage, 600);
                const int y1 = CentiemeVersPixel(p.y() + decalage + page->HeightRectAUR(), 600) - 1;
                EXPECT_TRUE(EncreAutour(image, (x0 + x1) / 2, y0));
                EXPECT_TRUE(EncreAutour(image, (x0 + x1) / 2, y1));
                EXPECT_TRUE(EncreAutour(image, x0, (y0 + y1) / 2));
                EXPECT_TRUE(EncreAutour(image, x1, (y0 + y1) / 2));
                EXPECT_FALSE(EncreEssai(image, (x0 + x1) / 2, (y0 + y1) / 2));
            }
    } else if (qEnvironmentVariableIsSet("CI")) {
        ADD_FAILURE() << "pdftoppm is not installed (scripts/setup.sh installs poppler-utils)";
    }

    // Moved by hand, saved with automatic layout off, opened again: the
    // stored places come back, not a new layout.
    qs.at(1)->SetHaut(qs.at(1)->Haut() + 2 * page->IncY());
    qs.at(2)->SetHaut(qs.at(2)->Haut() + 4 * page->IncY());
    const QList<QList<CaseLue>> deplacees = CasesParQuestion(qs);
    ASSERT_NE(deplacees, cases);
    omr->SetMiseEnPageAuto(false);
    const QString fichier = dossier.filePath(QStringLiteral("ROUTE.dvs"));
    ASSERT_TRUE(document.SaveToFile(fichier, false, false, dossier.path()));
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(fichier, false, false));
    auto* omrRelu = dynamic_cast<TOptionDocOMR*>(relu.ParametresOMR());
    ASSERT_NE(omrRelu, nullptr);
    EXPECT_FALSE(omrRelu->MiseEnPageAuto());
    TPanelPtbx panneauRelu;
    panneauRelu.resize(794, 1123);
    TGPageListConception pagesRelues{QDir::tempPath()};
    pagesRelues.SetWhereToDraw(&panneauRelu);
    const QList<TOMR_GQuestion*> relues = Genere(relu, pagesRelues);
    ASSERT_EQ(relues.size(), 3);
    EXPECT_EQ(pagesRelues.Count(), 1);
    EXPECT_EQ(CasesParQuestion(relues), deplacees);
}
