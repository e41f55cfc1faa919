#pragma once
// Laying a section's drawings out in its columns on one page, once the
// drawings were generated. The editing page hands these questions to the
// section start's columns.
#include <QList>
#include <QtGlobal>

class TCustomOMR;
class TCustomPage;
class TOMR_GSection2;

// The member of Section on Page with the greatest bottom, the start and its
// first end excluded; none when there is none.
TCustomOMR* SectionV3LePlusBas(const TCustomPage& Page, const TOMR_GSection2& Section);
// Places Dessins (in order) in the section's columns, each column filled up
// to Hauteur, one drawing per column allowed past it; the last column number
// reached.
qint32 SectionV3_RepartitColonnes(TCustomPage& Page, TOMR_GSection2& Section,
                                  const QList<TCustomOMR*>& Dessins, qint32 Hauteur);
// The section's drawings on Page shared out over its columns in equal
// heights; the lowest bottom reached, -1 when Section is not a section start.
// A one-column section is left as it is and answers its lowest member's
// bottom (the page height without members).
qint32 OptimiseSectionV3ApresGenDessin(TCustomPage& Page, TCustomOMR* Section, bool RemiseEnFormeAutoSection);
