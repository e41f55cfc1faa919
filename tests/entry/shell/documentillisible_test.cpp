// A sub-questionnaire whose own document is there but does not read (cut,
// empty, not a document, a folder, a link that leads nowhere or loops, a
// pipe): its opening says so once, naming the file, why and the
// questionnaire its document is made from, and its records are entered and
// stored as with that document. The study's own opening says the same of
// its document in any of those forms. Households (Q1 their number,
// Q2 their name, Q3 their members) and members (Q1 the key cell, Q2 the
// first name); the members' file read back by a reader of its own.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DocumentIllisible : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        const QString dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        membres = QDir(dossier).filePath(QStringLiteral("MEMBRES"));
        foyers = QDir(dossier).filePath(QStringLiteral("FOYERS"));
        {
            TvultarParam p;
            p.SetNom(membres);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Prénom"), 20));
            p.sauvegarde(23);
        }
        {
            TvultarParam p;
            p.SetNom(foyers);
            p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Numéro du foyer"), 0, 999, 0, 3));
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Nom"), 20));
            auto ssq = New<TvultarSsQuest>();
            ssq->FTitre.Add(QStringLiteral("Membres"));
            ssq->SetNom(membres + QStringLiteral(".P"));
            ssq->SetRepetition(9);
            p.AjouteVraiChamps(std::move(ssq));
            p.sauvegarde(23);
        }
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        ASSERT_TRUE(s.Fabrique());
        TLDVNode d;
        ASSERT_TRUE(d.LoadVultar(membres + QStringLiteral(".P")));
        const QString modele = membres + QStringLiteral("-modele.fge");
        ASSERT_TRUE(d.SaveToFile(modele, false, false, dossier));
        lisible = Lit(modele);
        QFile::remove(modele);
        ASSERT_GT(lisible.size(), 100);
    }

    // What stands at `chemin` in place of a document: the bytes of a file,
    // or a folder, a link to nothing, a link looping on itself, a pipe.
    enum class Forme { Fichier, Dossier, LienVide, Boucle, Tube };
    static void Place(const QString& chemin, Forme forme, const QByteArray& octets = {})
    {
        QFile::remove(chemin);
        QDir(chemin).removeRecursively();
        const QByteArray nom = QFile::encodeName(chemin);
        switch (forme) {
        case Forme::Fichier:
            Ecrit(chemin, octets);
            break;
        case Forme::Dossier:
            ASSERT_TRUE(QDir().mkpath(chemin));
            break;
        case Forme::LienVide:
            ASSERT_EQ(::symlink("nulle-part.fge", nom.constData()), 0);
            break;
        case Forme::Boucle:
            ASSERT_EQ(::symlink(nom.constData(), nom.constData()), 0);
            break;
        case Forme::Tube:
            ASSERT_EQ(::mkfifo(nom.constData(), 0600), 0);
            break;
        }
    }

    // The reason told, a link naming where it leads.
    QString Motif(const char* motif) const
    {
        const QString m = QString::fromUtf8(motif);
        return m.contains(QStringLiteral("%1"))
                   ? m.arg(QFileInfo(foyers).dir().filePath(QStringLiteral("nulle-part.fge")))
                   : m;
    }

    void Repond(const QString& texte)
    {
        QApplication::setActiveWindow(&f);
        f.Edit1->setText(texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    // Opens the new-record row of the members' grid.
    void NouvelleLigne()
    {
        QTableWidget* g = f.SgSsQ;
        g->setCurrentCell(g->rowCount() - 1, 0);
        QApplication::setActiveWindow(&f);
        f.TimeSafe = 0;
        QTest::keyClick(g, Qt::Key_Return);
    }
    // The first names of the members' file, as a reader of its own reads
    // them.
    QStringList Membres() const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        QStringList l;
        if (!QFileInfo::exists(s.NomComplet()))
            return l;
        s.SetOuvert(true);
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << p.GetQuestion(2)->GetAsString().trimmed();
        }
        return l;
    }

    QString membres, foyers;
    QByteArray lisible;
    TFoPrinc f;
};

TEST_F(DocumentIllisible, ASubQuestionnairesDocumentThatDoesNotReadIsToldOnce)
{
    struct Cas
    {
        const char* nom;
        Forme forme;
        QByteArray octets;
        const char* motif;
    };
    const Cas cas[] = {
        {"cut", Forme::Fichier, lisible.left(lisible.size() / 2), "son contenu est coupé ou abîmé"},
        {"empty", Forme::Fichier, QByteArray(), "le fichier est vide"},
        {"not a document", Forme::Fichier, QByteArray("pas un document\r\n"),
         "son contenu est coupé ou abîmé"},
        {"a folder", Forme::Dossier, {}, "c'est un dossier, pas un fichier"},
        {"a link to nothing", Forme::LienVide, {}, "c'est un lien vers %1, qui n'existe pas"},
        {"a link looping", Forme::Boucle, {}, "c'est un lien qui tourne en boucle sans mener à un fichier"},
        {"a pipe", Forme::Tube, {}, "c'est un tube nommé, pas un fichier"},
    };
    ASSERT_TRUE(f.Execute(nullptr, foyers + QStringLiteral(".S001"), 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    qint32 foyer = 0;
    QStringList prenoms;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Place(membres + QStringLiteral(".fge"), c.forme, c.octets);
        const qsizetype dits = boites.Log().size();
        ++foyer;
        Repond(QString::number(foyer));
        Repond(QStringLiteral("Foyer %1").arg(foyer));
        ASSERT_EQ(f.Question(), 3);
        // Two members: the document is read at each opening, said at the
        // first.
        for (const char* prenom : {"Jean", "Paul"}) {
            NouvelleLigne();
            ASSERT_EQ(f.NiveauSsQuest, 1) << boites.Texts().join(u'|').toStdString();
            Repond(QString::fromUtf8(prenom));
            ASSERT_EQ(f.NiveauSsQuest, 0) << boites.Texts().join(u'|').toStdString();
            prenoms << QString::fromUtf8(prenom);
        }
        const QStringList textes = boites.Texts().mid(dits);
        ASSERT_EQ(textes.size(), 1) << textes.join(u'|').toStdString();
        // Why, with what the reading met when it has more to say.
        EXPECT_TRUE(
            textes.first().startsWith(QStringLiteral("Le document de l'étude %1 ne peut pas être lu : %2")
                                          .arg(membres + QStringLiteral(".fge"), Motif(c.motif))))
            << textes.first().toStdString();
        EXPECT_TRUE(textes.first().endsWith(
            QStringLiteral(
                ".\r\nL'étude s'ouvre avec le document fait de son questionnaire %1 : les options, les "
                "langues et les parcours propres à son document ne s'appliquent pas.")
                .arg(membres + QStringLiteral(".P"))))
            << textes.first().toStdString();
        EXPECT_EQ(Membres(), prenoms);
        boites.Answer(IDYES);
        QApplication::setActiveWindow(&f);
        f.TimeSafe = 0;
        QTest::keyClick(f.SgSsQ, Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 1) << boites.Texts().join(u'|').toStdString();
    }
    f.SortieDirecte = true;
}

// The study's own document in place of which stands a folder, a link to
// nothing, a link looping on itself or a pipe: the opening says so once,
// and the study opens with the document made from its questionnaire.
TEST_F(DocumentIllisible, TheStudysDocumentThatIsNoFileIsToldAtTheOpening)
{
    struct Cas
    {
        const char* nom;
        Forme forme;
        const char* motif;
    };
    const Cas cas[] = {
        {"a folder", Forme::Dossier, "c'est un dossier, pas un fichier"},
        {"a link to nothing", Forme::LienVide, "c'est un lien vers %1, qui n'existe pas"},
        {"a link looping", Forme::Boucle, "c'est un lien qui tourne en boucle sans mener à un fichier"},
        {"a pipe", Forme::Tube, "c'est un tube nommé, pas un fichier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Place(foyers + QStringLiteral(".fge"), c.forme);
        const qsizetype dits = boites.Log().size();
        TFoPrinc g;
        ASSERT_TRUE(g.Execute(nullptr, foyers + QStringLiteral(".S001"), 0, false, 0));
        g.VisuFiche = false;
        g.Classique1Execute();
        const QStringList textes = boites.Texts().mid(dits);
        ASSERT_EQ(textes.size(), 1) << textes.join(u'|').toStdString();
        EXPECT_EQ(textes.first(),
                  QStringLiteral("Le document de l'étude %1 ne peut pas être lu : %2.\r\n"
                                 "L'étude s'ouvre avec le document fait de son questionnaire "
                                 "%3 : les options, les langues et les parcours propres à son "
                                 "document ne s'appliquent pas.")
                      .arg(foyers + QStringLiteral(".fge"), Motif(c.motif), foyers + QStringLiteral(".P")));
        // The study is entered all the same.
        EXPECT_EQ(g.Question(), 1);
        g.SortieDirecte = true;
    }
    f.SortieDirecte = true;
}

} // namespace
