#pragma once

// What the link knows of the instrument between exchanges. The application
// keeps one beside the serial module; senders that learn it take it by reference.
struct LinkState {
    bool offlineMode = false;     // no instrument port was found
    double lastTemperature = 0;   // last decoded temperature; 0 = no usable reading
    bool analogController = true; // stage driven by direction plus drive level
    // Peltier switch-offs asked so far, sent or not: a drive command under way
    // when one is asked (a stop handled in its waits) ends without its level.
    int peltierOffsAsked = 0;
};
