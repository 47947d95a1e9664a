#!/usr/bin/env python3
"""Writes every picture of the drive scene (cockpit, controls, road, sun and moon) into
src/drive/ as SVG."""
import drive_cabin
import drive_controls
import drive_road


def main():
    drive_cabin.write_all()
    drive_controls.write_all()
    drive_road.write_all()


if __name__ == "__main__":
    main()
