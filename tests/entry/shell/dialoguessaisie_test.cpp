// The small dialogs of the entry screens, driven as an operator would.
#include "pilotemodal.h"

#include "entry/shell/taskpwd.h"
#include "entry/shell/tdiaenr.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlmeter.h"
#include "entry/shell/tmotdepasse.h"
#include "entry/shell/tstxtexte2.h"
#include "platform/beeper.h"
#include "platform/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

const QString SMotDePasseFaux = QStringLiteral("Mot de passe non valide. L'application vas s'arrêter.");

TEST(DiaEnr, UnTexteBlancEstRefuseAvecUnBip)
{
    ScopedBeepCounter bips;
    PiloteModal pilote;
    bool restait = false;
    pilote.Puis(PiloteModal::Tape("Edit1", QStringLiteral("   "))).Puis([&](QDialog& d) {
        restait = d.isVisible();
        PiloteModal::Tape("Edit1", QStringLiteral(" Autre "))(d);
    });
    TDiaEnr dia;
    EXPECT_EQ(dia.windowTitle(), QStringLiteral("Enrichissement"));
    EXPECT_TRUE(dia.Execute(QString()));
    EXPECT_TRUE(restait);
    EXPECT_EQ(bips.Count(), 1);
    EXPECT_EQ(dia.Edit1->text(), QStringLiteral(" Autre "));

    pilote.Puis(PiloteModal::Clique("CancelBtn"));
    EXPECT_FALSE(dia.Execute(QStringLiteral("Libellé")));
    EXPECT_EQ(dia.result(), 2);
}

TEST(MotDePasse, CasseEtAccentsNeComptentPas)
{
    const struct
    {
        const char* tape;
        const char* bouton;
        bool faux;
    } cas[] = {
        {"Ete", "OKBtn", false},
        {"ETE", "OKBtn", false},
        {"\xC3\xA8t\xC3\xAA", "OKBtn", false}, // "èté": another accent
        {"hiver", "OKBtn", true},
        {"", "OKBtn", true},
        {"\xC3\xA9t\xC3\xA9", "CancelBtn", true}, // cancelled: wrong whatever was typed
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        ScriptedMessageBoxes boites;
        PiloteModal pilote;
        pilote.Puis(PiloteModal::Tape("Edit1", QString::fromUtf8(c.tape), c.bouton));
        TMotDePasse dlg;
        EXPECT_EQ(dlg.Execute(QString::fromUtf8("\xC3\xA9t\xC3\xA9")), c.faux);
        if (c.faux) {
            ASSERT_EQ(boites.Log().size(), 1);
            EXPECT_EQ(boites.Log()[0], (MessageBoxRequest{SMotDePasseFaux, SCaptionSaisie, MB_OK}));
        } else {
            EXPECT_TRUE(boites.Log().isEmpty());
        }
    }
}

TEST(AskPwd, RendLeTexteTape)
{
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Tape("Edit1", QStringLiteral("secret"))).Puis(PiloteModal::Clique("CancelBtn"));
    TAskPwd dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Demande de mot de passe"));
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("secret"));
    EXPECT_FALSE(dlg.Execute());
}

TEST(DlgPatientez, SansIndividuLeMaximumResteCeluiDuChargement)
{
    TDlgPatientez dlg;
    EXPECT_TRUE(dlg.Label1->isHidden());
    dlg.Meter->SetLAValeur(40);
    dlg.Execute(QStringLiteral("Recalcul"), 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Recalcul"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isModal());
    EXPECT_EQ(dlg.Meter->LAValeurMax(), 100);
    EXPECT_EQ(dlg.Meter->LAValeur(), 0);
    dlg.Meter->SetLAValeur(dlg.Meter->LAValeur() + 1);
    EXPECT_EQ(dlg.Meter->Pourcentage(), 1);
    EXPECT_EQ(dlg.Meter->format(), QStringLiteral("%p%"));
}

TEST(StxTexte2, FichierTexteImageEtFichiersAbsents)
{
    QTemporaryDir tmp;
    const QString texte = tmp.filePath(QStringLiteral("aide.txt"));
    {
        QFile f(texte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Ligne 1\r\nLigne 2\r\n");
    }
    PiloteModal pilote;
    QString vu;
    pilote.Puis([&](QDialog& d) {
        vu = d.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        PiloteModal::Clique("OKBtn")(d);
    });
    TStxTexte2 dlg;
    dlg.Execute(texte);
    EXPECT_EQ(vu, QStringLiteral("Ligne 1\nLigne 2\n"));
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("StxTexte2")});

    // Missing files show nothing.
    TStxTexte2 absent;
    absent.Execute(tmp.filePath(QStringLiteral("rien.txt")));
    absent.ExecuteB(tmp.filePath(QStringLiteral("rien.bmp")));
    EXPECT_EQ(pilote.Vus.size(), 1);

    // A file that is no picture reaches the owner before anything shows.
    TStxTexte2 image;
    EXPECT_THROW(image.ExecuteB(texte), EImageIllisible);
    EXPECT_EQ(pilote.Vus.size(), 1);
}

} // namespace
