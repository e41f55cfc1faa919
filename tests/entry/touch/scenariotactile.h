#pragma once
// Drives the touch entry form, which shows its home screen and message
// boxes from inside its own modal loop: each step runs from a fresh event
// once a modal window is up, so a step may open another modal window (the
// home screen after a store) without blocking the next steps. A form left
// with no step to run is closed after a while, so that a failing test ends.
#include "entry/touch/tcoche.h"
#include "entry/touch/tctrlsquestion.h"
#include "entry/touch/tfrm_saisietactile.h"
#include "entry/touch/tfrm_tactile_accueil.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace scenariotactile {

// A layout model of our own in `dossier`: four pictures for boxes and keys
// and the model file with the given touch keys; its path.
inline QString EcritModele(const QString& dossier, const QByteArray& tactile = {},
                           const QByteArray& autres = {})
{
    QDir().mkpath(dossier);
    const QList<std::pair<const char*, Qt::GlobalColor>> images = {{"Coche.png", Qt::green},
                                                                   {"NonCoche.png", Qt::white},
                                                                   {"Touche.png", Qt::gray},
                                                                   {"ToucheDown.png", Qt::darkGray}};
    for (const auto& [nom, couleur] : images) {
        QImage i(24, 24, QImage::Format_RGB32);
        i.fill(couleur);
        i.save(QDir(dossier).filePath(QString::fromLatin1(nom)));
    }
    const QString chemin = QDir(dossier).filePath(QStringLiteral("essai.pcg"));
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write("[DEFAUT]\r\nnom=Essai\r\n[TACTILE]\r\nIm_Bouton_Coche=Coche.png\r\nIm_Bouton_DeCoche=NonCoche."
            "png\r\n"
            "Im_Bouton_texte=Touche.png\r\nIm_Bouton_texteDown=ToucheDown.png\r\n" +
            tactile + autres);
    return chemin;
}

class Scenario : public QObject
{
public:
    using Etape = std::function<void()>;

    explicit Scenario(TFrm_SaisieTactile*& form) : FForm(form)
    {
        FMinuterie.setInterval(0);
        connect(&FMinuterie, &QTimer::timeout, this, [this] { Observe(); });
        FMinuterie.start();
    }
    Scenario& Puis(Etape e)
    {
        FEtapes.push_back(std::move(e));
        return *this;
    }
    int Restantes() const { return int(FEtapes.size()); }

    // Ready-made steps.
    Etape TouchAccueil()
    {
        return [this] {
            EXPECT_TRUE(FForm->accueil->isVisible());
            QTest::mouseClick(FForm->accueil->PBox, Qt::LeftButton);
        };
    }
    Etape Case(int controle, int boite)
    {
        return [this, controle, boite] {
            ASSERT_GT(int(FForm->LiQuest.size()), controle);
            TCoche* c = FForm->LiQuest[controle]->LiCoche.value(boite);
            ASSERT_NE(c, nullptr);
            QTest::mouseClick(c, Qt::LeftButton);
        };
    }
    Etape Bouton(const char* nom)
    {
        return [this, nom] {
            auto* b = FForm->findChild<QPushButton*>(QString::fromLatin1(nom));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible()) << nom;
            b->click();
        };
    }
    Etape Tape(const QString& texte)
    {
        return [this, texte] {
            for (QChar c : texte)
                QTest::sendKeyEvent(QTest::Click, FForm, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
    }

private:
    void Observe()
    {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || FEnCours)
            return;
        if (FEtapes.empty()) {
            // Nothing left to do: end the run.
            if (++FAttente > 200)
                if (auto* d = qobject_cast<QDialog*>(m))
                    d->done(0);
            return;
        }
        FAttente = 0;
        FEnCours = true;
        Etape e = std::move(FEtapes.front());
        FEtapes.pop_front();
        QTimer::singleShot(0, this, [this, e] {
            FEnCours = false;
            e();
        });
    }

    TFrm_SaisieTactile*& FForm;
    QTimer FMinuterie;
    std::deque<Etape> FEtapes;
    bool FEnCours = false;
    int FAttente = 0;
};

} // namespace scenariotactile
