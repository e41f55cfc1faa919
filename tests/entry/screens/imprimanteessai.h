#pragma once
// A printer backend for the tests: the printers it is told of, a default
// among them, drivers with or without settings, jobs written as PDF files
// and every call logged.
#include "entry/screens/tmarlprinter.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

class ImprimanteEssai : public TImprimantePdf
{
public:
    ImprimanteEssai(QString fichier, QStringList noms, QString defaut, QStringList* journal,
                    bool couleur = false)
        : TImprimantePdf(std::move(fichier), 150, couleur), FNoms(std::move(noms)),
          FDefaut(std::move(defaut)), FJournal(journal)
    {
    }
    QStringList Imprimantes() override { return FNoms; }
    QString ImprimanteParDefaut() override { return FDefaut; }
    bool ReglagesParDefaut(const QString& Imprimante, TReglagesImprimante& r) override
    {
        Note(QStringLiteral("ReglagesParDefaut ") + Imprimante);
        if (SansReglages.contains(Imprimante))
            return false;
        return TImprimantePdf::ReglagesParDefaut(Imprimante, r);
    }
    QPagedPaintDevice* Commence(const QString& Imprimante, const TReglagesImprimante* r,
                                const QString& Titre) override
    {
        Note(QStringLiteral("Commence %1 copies %2").arg(Imprimante).arg(r != nullptr ? r->Copies : 0));
        return TImprimantePdf::Commence(Imprimante, r, Titre);
    }
    void Termine() override
    {
        Note(QStringLiteral("Termine"));
        TImprimantePdf::Termine();
        // Every job writes the same file: each one's PDF is kept here.
        QFile f(Fichier());
        Documents.append(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }

    void TexteImprime(qint32 Page, int, int y, const QString& Texte) override
    {
        Textes.append({Page, y, Texte});
    }

    // The PDF of each finished job, in order.
    QList<QByteArray> Documents;
    // Drivers that give no settings.
    QStringList SansReglages;
    struct TexteDessine
    {
        qint32 Page;
        int y;
        QString Texte;
    };
    QList<TexteDessine> Textes;
    // The pages (from 1) on which `texte` was drawn, in order.
    QList<qint32> PagesDe(const QString& texte) const
    {
        QList<qint32> pages;
        for (const TexteDessine& t : Textes)
            if (t.Texte == texte)
                pages << t.Page;
        return pages;
    }

    // Pages of the PDF written.
    static int Pages(const QString& fichier)
    {
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray pdf = f.readAll();
        int n = 0;
        for (qsizetype i = pdf.indexOf("/Type /Page"); i >= 0; i = pdf.indexOf("/Type /Page", i + 1))
            if (pdf.mid(i, 12) != "/Type /Pages")
                ++n;
        return n;
    }

    // The text of a PDF file, by pdftotext; empty when it cannot be read.
    static QString TextePdf(const QString& fichier)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fichier, QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    void Note(const QString& s)
    {
        if (FJournal != nullptr)
            FJournal->append(s);
    }
    QStringList FNoms;
    QString FDefaut;
    QStringList* FJournal;
};
