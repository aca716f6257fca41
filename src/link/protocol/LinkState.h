#pragma once

// What the link knows of the instrument between exchanges. The application
// keeps one beside the serial module; senders that learn it take it by reference.
struct LinkState {
    bool offlineMode = false;     // no instrument port was found
    double lastTemperature = 0;   // last decoded temperature; 0 = no usable reading
    // The stage driven by direction plus drive level; set from each reply that
    // tells it, and read by everyone (the regulation, the calibration) as it is.
    bool analogController = true;
    // Peltier switch-offs asked so far, sent or not (every ending or taking of
    // the drive asks one): a drive command under way when one is asked (a stop
    // handled in one of its waits) ends without the rest of it.
    int peltierOffsAsked = 0;
};
