#pragma once
// The development option `billiards --debug`: once start-up has entered the main scene, the debug
// tips are switched on and the debug console and the developer keys are placed.
void ScheduleDevDebug();
