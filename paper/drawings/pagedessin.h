#pragma once
// What the drawings read of the page they stand on, with the design page's
// defaults when the page is a bare one (or none).
#include "paper/layout/tflottants.h" // kRougeLecteur
#include "paper/layout/tpageavecpb.h"

class TCustomPage;

qint32 MargeGauchePage(const TCustomPage* Page);
qint32 MargeDroitePage(const TCustomPage* Page);
qint32 MargeBasPage(const TCustomPage* Page);
qint32 IncXPage(const TCustomPage* Page);
qint32 IncYPage(const TCustomPage* Page);
// The first reader column at or right of the left margin.
qint32 PremiereColonnePage(const TCustomPage* Page);
// The first reader row at or below the top margin.
qint32 PremiereLignePage(const TCustomPage* Page);
TModeImpression ModeImpressionPage(const TCustomPage* Page);
bool AfficherInvisiblePage(const TCustomPage* Page);
qint32 EspacementCaseTextePage(const TCustomPage* Page);
double FacteurImagePage(const TCustomPage* Page);
bool PreRemplissageAsNumPage(const TCustomPage* Page);
// Rounds halves to the even neighbour, as every layout computation does.
qint32 ArrondiPair(double v);
// An integer string (the integer test of the base library), else Defaut.
qint32 EntierOuDefaut(const QStringList& Chaines, qsizetype i, qint32 Defaut);
QString ChaineOuDefaut(const QStringList& Chaines, qsizetype i, const QString& Defaut);
bool DrapeauOuDefaut(const QStringList& Chaines, qsizetype i, bool Defaut);
// An integer string, Defaut past the end; any other text is the integer
// conversion's error.
qint32 EntierExige(const QStringList& Chaines, qsizetype i, qint32 Defaut);
