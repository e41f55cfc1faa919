#pragma once
// Every page routine of the libraries above the document registered by name
// for its page writer; runs at start-up and in the tests that generate pages.
void EnregistreEmetteursPages();
