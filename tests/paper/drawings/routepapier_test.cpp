// Three closed questions on one printed page: painted by layer at 600 dpi
// into a PDF, rasterised, and their boxes found where the reader lines put
// them; the set records bring the same boxes back.
#include "dessinsessai.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/toptiondocomr.h"
#include "platform/tmemorystream.h"
#include "support/outilsexternes.h"
#include "survey/document/tldvnode.h"

#include <gtest/gtest.h>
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
